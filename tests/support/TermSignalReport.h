#pragma once

namespace Quorbel::Testing {

// Makes a SIGTERM that ends the test say who sent it: the sender's pid, its
// command line and its parent's, on the standard error, before the process
// ends as SIGTERM ends it (the status a test runner sees is unchanged). Nothing
// in a test sends SIGTERM to itself, so a test ended that way was hit by a
// process outside it, and this names the process.
void ReportTermSignalSender();

} // namespace Quorbel::Testing
