// Marks what a Tabulon library exports. Everything without the mark is hidden.
#pragma once

#define TABULON_API __attribute__((visibility("default")))
