#pragma once

// Keeps this library loaded until the process ends. Database work given up at its deadline may
// still be inside a driver call on its own thread, and returns into our code whenever that call
// returns: the host must not be able to unload that code from under it.
void PinLibrary() noexcept;
