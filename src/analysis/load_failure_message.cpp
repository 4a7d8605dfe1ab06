/*
 * Builds the text shown for a failed load: the status picks the fixed line, then the cause follows
 * in brackets where there is one. CannotOpen reads only openFailure, WrongFile only field and
 * endOffset. Folder failures share the table of open causes, so files and folders word the same
 * cause alike.
 */
#include "analysis/load_failure_message.h"

namespace kolvari {
namespace {

const char* OpenCause(OpenFailure failure) {
    switch (failure) {
    case OpenFailure::NoSuchFile:
        return "No such file or directory";
    case OpenFailure::PermissionDenied:
        return "Permission denied";
    case OpenFailure::IsAFolder:
        return "Is a directory";
    case OpenFailure::NotARegularFile:
        return "not a regular file";
    case OpenFailure::SymbolicLinkLoop:
        return "Too many levels of symbolic links";
    case OpenFailure::TooManyOpenFiles:
        return "too many open files";
    case OpenFailure::PathTooLong:
        return "the path is too long";
    // Named instead of using a default, so a compiler's switch warning can reveal an enumerator
    // added later.
    case OpenFailure::None:
    case OpenFailure::Other:
        break;
    }
    return "cannot be opened for reading";
}

const char* FieldName(RaceField field) {
    switch (field) {
    case RaceField::HeaderWord:
        return "its header";
    case RaceField::RacerName:
        return "the racer's name";
    case RaceField::StartTick:
        return "the start tick";
    case RaceField::CheckpointTick:
        return "the checkpoint tick";
    case RaceField::FinishTick:
        return "the finish tick";
    case RaceField::None:
    // LoadFailureMessage words this case itself and never passes it here.
    case RaceField::NameWithoutEnd:
        break;
    }
    return "its header";
}

}  // namespace

std::string LoadFailureMessage(const LoadOutcome& outcome) {
    const char* line = FailureLine(outcome.status);
    // Loaded and Interrupted have no line; this must come before the string is built, which a null
    // pointer would make undefined.
    if (line == nullptr) {
        return std::string();
    }
    std::string message = line;
    switch (outcome.status) {
    case LoadStatus::CannotOpen:
        message += std::string(" (") + OpenCause(outcome.openFailure) + ")";
        break;
    case LoadStatus::WrongFile:
        if (outcome.field == RaceField::NameWithoutEnd) {
            message += " (the racer's name has no end within its 60 bytes)";
        } else {
            // A 10-byte file ends in the third header word (bytes 8 to 11), giving "its header, at
            // byte 10".
            message += std::string(" (the file ends inside ") + FieldName(outcome.field) + ", at byte " +
                       std::to_string(outcome.endOffset) + ")";
        }
        break;
    case LoadStatus::Loaded:
    case LoadStatus::Empty:
    case LoadStatus::Interrupted:
        break;
    }
    return message;
}

std::string FolderFailureMessage(OpenFailure failure) {
    return std::string("Cannot read folder (") + OpenCause(failure) + ")";
}

}  // namespace kolvari
