#pragma once

// The framework's file-error codes, which the application's file-error
// message turns into a text naming the file (AppShared::AfficheFileError).
namespace FileError {

constexpr int None = 0, DestinationDoesNotExist = 100, FileNotFound = 101, AccessDenied = 102,
              OutOfMemory = 103, FileInUse = 104, InvalidName = 105, AccessDeniedToo = -5000;

} // namespace FileError
