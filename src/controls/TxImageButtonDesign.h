#pragma once

// Makes TxImageButton known to the design reader with its published properties in their
// streaming order. Safe to call more than once; call it before the first design is read.
void RegisterImageButtonClass();
