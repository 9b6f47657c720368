#pragma once

// Makes the standard controls available to the application, once: their design classes (label,
// edit, drop-down list, image, panels, button, image list) and the standard error box as the one
// Application->HandleException shows. Every layer that builds forms from designs calls it before
// its first design is read.
void InstallStandardControls();
