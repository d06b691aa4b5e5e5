#pragma once

// False while another copy of the program holds the working directory: the
// list dialogs then leave msats.dat and msites.dat alone, so the other
// copy's data is never overwritten. The application sets it at start-up.
extern bool DatabaseWritesAllowed;
