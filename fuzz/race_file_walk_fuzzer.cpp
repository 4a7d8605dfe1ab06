// The folder walk on any file name the system takes: a fresh folder holding
// one file of that name lists it exactly when the name ends in ".dat" in any
// case, and the listed path's escaped text is UTF-8 that gives the path back.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "batch/race_file_walk.h"
#include "fuzz_check.h"
#include "text/escaped_path.h"
#include "utf8_reference.h"

namespace {

// An empty text counts as UTF-8. A decoded length of 0 marks bytes that form no character, and
// returning there also keeps the loop from standing still.
bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = kolvari::fuzz::DecodeAt(text, at).length;
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// Only lower-case digits count ('b' gives 11, 'B' gives -1), so Unescape refuses an escape spelled
// with capitals.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The bytes back from an escaped text ("\\" to "\", "\xHH" to the byte);
// false when the text holds another backslash.
bool Unescape(std::string_view text, std::string& bytes) {
    // Appends to `bytes` without clearing it, so the caller passes an empty string; after a false
    // return it holds the part read so far.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\') {
            bytes += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == '\\') {
            bytes += '\\';
            // Uses up the second backslash, so that in "\\x41" the x41 stays plain text and is not
            // taken for an escape.
            ++at;
        } else if (at + 3 < text.size() + 0 && text[at + 1] == 'x' && HexValue(text[at + 2]) >= 0 &&
                   HexValue(text[at + 3]) >= 0) {
            bytes += static_cast<char>(HexValue(text[at + 2]) * 16 + HexValue(text[at + 3]));
            // Together with the loop's own step this passes the four characters of an escape:
            // "\xff" gives 15 * 16 + 15 = 255.
            at += 3;
        } else {
            return false;
        }
    }
    return true;
}

// The length test keeps the subtraction below from wrapping. A name that is ".dat" and nothing
// more counts, and only ASCII capitals are folded, whatever the locale.
bool EndsInDat(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    const std::string_view end = name.substr(name.size() - 4);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return end[0] == '.' && lower(end[1]) == 'd' && lower(end[2]) == 'a' && lower(end[3]) == 't';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    // Leaves out what cannot be one new entry of a folder. The set's length 2 is spelled out
    // because the literal would otherwise end at its NUL, and a name with a NUL would be cut short
    // by c_str().
    if (name.empty() || name.size() > 255 || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        return 0;
    }
    // mkdtemp writes over the X's in place, so this has to be a writable array, and `folder`
    // points into it.
    char folderTemplate[] = "/tmp/kolvari-walk-fuzz-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    FUZZ_CHECK(folder != nullptr, "a fresh folder");
    const std::string path = std::string(folder) + "/" + name;
    const int file = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    // A file system may refuse a name, for instance one that is not UTF-8; the checks are then
    // skipped, but the folder is still removed.
    if (file >= 0) {
        close(file);
        const kolvari::batch::RaceFileList list = kolvari::batch::ListRaceFiles({folder});
        FUZZ_CHECK(list.unreadableFolders.empty(), "the folder is read");
        FUZZ_CHECK(kolvari::batch::HasRaceFileExtension(name) == EndsInDat(name), "the extension rule");
        FUZZ_CHECK(list.files.size() == (EndsInDat(name) ? 1U : 0U), "listed exactly when it ends in .dat");
        if (!list.files.empty()) {
            const std::string& listed = list.files.front();
            FUZZ_CHECK(listed.size() > name.size() && listed.ends_with("/" + name), "the file's own name");
            const std::string escaped = kolvari::EscapedPath(listed);
            FUZZ_CHECK(IsUtf8(escaped), "the escaped path is UTF-8");
            // Backslashes are doubled only in a text that also holds "\x". Running Unescape on any
            // other would wrongly refuse a path with a single backslash.
            if (escaped.find("\\x") == std::string::npos) {
                FUZZ_CHECK(escaped == listed, "a path without an escape is unchanged");
            } else {
                std::string bytes;
                FUZZ_CHECK(Unescape(escaped, bytes) && bytes == listed, "an escaped path gives its bytes back");
            }
        }
        // The file goes first, since rmdir removes only an empty folder.
        unlink(path.c_str());
    }
    FUZZ_CHECK(rmdir(folder) == 0, "the folder is left empty");
    return 0;
}
