// The cause lines of the job's and the settings file's refusals, noted in
// run_notes: "<file>: <rule>" or "<file>:<line>: <rule>", the file as a host
// path relative to the working directory.  The rules are said in the words
// of the troubleshooting page; a host's failure in the host's words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_error.h"

// "<file>:<line>: <text>" (line counted from 1); line 0, no line known,
// gives "<file>: <text>": the form of every cause and note of a file.
std::string FileLineText(std::u16string_view host_path, int64_t line, std::string_view text);

// None of them throws: they are called where the memory ran out too.
//
// "<file>: <rule>".
void NoteFileCause(std::u16string_view host_path, std::string_view rule) noexcept;
// "<file>:<line>: <rule>" (line counted from 1); line 0, no line known,
// says "<file>: <rule>".
void NoteLineCause(std::u16string_view host_path, int64_t line, std::string_view rule) noexcept;
// An input that cannot be opened or read: "no such file", "a folder, not a
// file", "not a regular file", or the host's words.
void NoteInputCause(std::u16string_view host_path, const platform::HostError& why) noexcept;
// An output that cannot be written: the host's words.
void NoteOutputCause(std::u16string_view host_path, const platform::HostError& why) noexcept;
// "the memory ran out while <what>".
void NoteMemoryCause(std::string_view what) noexcept;

// The rule of an input that cannot be opened or read (NoteInputCause's).
std::string InputFailureText(const platform::HostError& why);
