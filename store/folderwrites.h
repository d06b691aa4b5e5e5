#pragma once

// False while another copy of the program holds the working directory: the
// databases and the printer definition are then left alone, so the other
// copy's files are never overwritten. The application sets it at start-up.
extern bool FolderWritesAllowed;
