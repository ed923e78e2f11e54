#pragma once

// The exit status of the tool when a reader closed its output early (the write failed with
// EPIPE), given the status of any other output failure. Where the default action of SIGPIPE is
// left alone, it ends the tool silently at the write already; EPIPE then arrives only when the
// caller made the tool ignore the signal, and it ends as another output failure
// (closed_output_default.cpp). Node ignores the signal in every program it runs, whatever its
// caller chose: built for Node, the tool ends with the status that a shell reports for the
// signal's default action (closed_output_node.cpp).
int ClosedOutputStatus(int outputFailure);
