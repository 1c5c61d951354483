#pragma once
// What the run checks before it reads or writes anything else: that the job
// was prepared (its calculation-model files are there and the header counts
// equations, elements and, for statics, load schemes), that every header
// count that sizes a table of the run agrees with the records of its file,
// and that the numbers the stiffness and the loads are made of are finite
// and of sane magnitude. A job that fails is left exactly as it was.

#include "kalkor/engine/run/run_state.h"

namespace tarvo {

// Ok, or an error after the message was shown (halt = MessageShown) for an
// unprepared job and a faulty number, or an error naming the file and the
// count or record for a count that disagrees with its file.
Status CheckRunInputs(RunState& state);

}  // namespace tarvo
