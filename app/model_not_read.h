// The left-out line of a point model that an energy-data run could not
// read: none of its points is managed, so the file holds its header alone.
//   DBdata/sflfs/FLASH/ManagerData.mpd.gz: not read (it ends early), so no point is managed
#pragma once

// Notes the line after the start, when the model was not read.  A
// controller folder that could not be listed has said so for every
// controller file, the model among them.
void NoteModelNotRead();
