// Tuning of the process's heap, which only a program may do and no library.
#pragma once

namespace convrunner {

/// Lets the heap grow in huge pages where the system has them. A long document fills a hundred
/// megabytes and more, and faulting those in page by page can cost as much as the conversion.
void preferHugePages();

}  // namespace convrunner
