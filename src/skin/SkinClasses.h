#pragma once

// Makes TxImagePanel (with its published properties in their streaming order) and the form
// class TfrmBase known to the design reader, with the image button they use. Safe to call more
// than once; the base form calls it before reading its design.
void RegisterSkinClasses();
