/*
 * Turns the game's paths (TIS-620 text, either separator, any letter case) into disk paths and
 * does file and folder work on them. A path from the game first passes through
 * Platform_ResolvePath, whose empty result means failure to the callers. Copies and non-append
 * writes fill a hidden temporary beside the target and rename it into place at the end, so the
 * target never holds half the data. PlatformWriteFile carries the stream and both names from
 * Platform_BeginWrite to Platform_EndWrite, which has to follow to commit or discard. Status
 * checks mostly look at a link itself, not at what it points to.
 */
#include "platform/Files.h"

#include "platform/PlatformLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// TIS-620 0xA1..0xFB is U+0E01..U+0E5B, one to one.
const unsigned int THAI_FIRST_BYTE = 0xA1;
const unsigned int THAI_LAST_BYTE = 0xFB;
// Both ranges hold 91 codes, so one offset converts either way; the bounds have to change
// together.
const unsigned int THAI_FIRST_CODE = 0x0E01;
const unsigned int THAI_LAST_CODE = 0x0E5B;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Folds a to z only, whatever the locale. Bytes from 0x80 up pass unchanged, so it works on both
// UTF-8 and TIS-620 text.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(const std::string& str)
{
    std::string strUpper(str);
    for (char& c : strUpper)
        c = UpperAscii(c);
    return strUpper;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    return true;
}

// The first entry of a folder that matches a name without regard to case, in byte order.
bool FindNoCase(const std::string& strFolder, const std::string& strName, std::string& strFound)
{
    // A relative path starts with an empty folder in Platform_ResolvePath, and that means the
    // current one.
    DIR* pDir = opendir(strFolder.empty() ? "." : strFolder.c_str());
    if (!pDir)
        return false;
    bool bFound = false;
    while (const dirent* pEntry = readdir(pDir))
    {
        const std::string strEntry(pEntry->d_name);
        if (strEntry == "." || strEntry == "..")
            continue;
        // Taking the smallest match makes the result independent of readdir's order: with both
        // "Save" and "SAVE" on disk, "save" finds "SAVE".
        if (EqualNoCase(strEntry, strName) && (!bFound || strEntry < strFound))
        {
            strFound = strEntry;
            bFound = true;
        }
    }
    closedir(pDir);
    return bFound;
}

// An empty folder adds no "/", since that would turn a relative path into an absolute one.
std::string Join(const std::string& strFolder, const std::string& strName)
{
    if (strFolder.empty())
        return strName;
    if (strFolder.back() == '/')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

// The folder part and the last name of a disk path.
void SplitDiskPath(const std::string& strPath, std::string& strFolder, std::string& strName)
{
    // "a/b" gives "a" and "b", "/b" gives "/" and "b", and "a/" gives "a" and an empty name, which
    // CreateTemporary refuses.
    const size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
    {
        strFolder = ".";
        strName = strPath;
        return;
    }
    strFolder = nSlash == 0 ? "/" : strPath.substr(0, nSlash);
    strName = strPath.substr(nSlash + 1);
}

int RenameNoReplace(const char* pszFrom, const char* pszTo)
{
    // The kernel checks for the target and renames in one step, so no file created in between can
    // be overwritten. Only the two errors that can mean a missing feature lead to the fallback;
    // others, such as EEXIST, are final.
    if (renameat2(AT_FDCWD, pszFrom, AT_FDCWD, pszTo, RENAME_NOREPLACE) == 0)
        return 1;
    if (errno != EINVAL && errno != ENOSYS)
        return 0;
    // File systems without the flag: a hard link cannot replace either.
    struct stat st;
    if (lstat(pszFrom, &st) != 0)
        return 0;
    if (!S_ISDIR(st.st_mode))
    {
        if (link(pszFrom, pszTo) != 0)
            return 0;
        unlink(pszFrom);
        return 1;
    }
    // Folders cannot be hard linked, so the target is looked for first; a plain rename would
    // replace an empty folder.
    if (lstat(pszTo, &st) == 0)
    {
        errno = EEXIST;
        return 0;
    }
    return rename(pszFrom, pszTo) == 0 ? 1 : 0;
}

// Opens for reading only what is a regular file; O_NONBLOCK keeps a pipe from hanging the open.
int OpenRegularFile(const std::string& strDiskPath)
{
    const int fd = open(strDiskPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st;
    // The test is made on the open descriptor, so it describes the very file that will be read,
    // even if the name has changed hands since. A link to a regular file passes, because open
    // follows it.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// A temporary is "." + the target's name (cut to fit) + ".tmp" + six letters
// or digits: hidden, so that folder listings never show a half-written file.
const char TEMP_MARK[] = ".tmp";
// sizeof counts the closing zero, so the mark is 4 long and TEMP_EXTRA_LENGTH comes to 1 + 4 + 6 =
// 11.
const size_t TEMP_MARK_LENGTH = sizeof(TEMP_MARK) - 1;
const size_t TEMP_SUFFIX_LENGTH = 6;
const size_t TEMP_EXTRA_LENGTH = 1 + TEMP_MARK_LENGTH + TEMP_SUFFIX_LENGTH;

bool IsAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The start of every temporary of a target's name.
std::string TemporaryPrefix(std::string strName)
{
    if (strName.size() > PLATFORM_MAX_NAME_BYTES - TEMP_EXTRA_LENGTH)
        strName.resize(PLATFORM_MAX_NAME_BYTES - TEMP_EXTRA_LENGTH);
    return "." + strName + TEMP_MARK;
}

// Whether a name is one of our temporaries: of the given prefix, or of any
// target when the prefix is empty.
bool IsTemporaryName(const std::string& strName, const std::string& strPrefix)
{
    // The shortest match has 12 characters, such as ".a.tmpAb12Cd": there nSuffix is 6 and the
    // mark is looked for at 2. The length check also keeps both subtractions from wrapping.
    if (strName.size() < TEMP_EXTRA_LENGTH + 1 || strName[0] != '.')
        return false;
    const size_t nSuffix = strName.size() - TEMP_SUFFIX_LENGTH;
    if (strName.compare(nSuffix - TEMP_MARK_LENGTH, TEMP_MARK_LENGTH, TEMP_MARK) != 0)
        return false;
    for (size_t i = nSuffix; i < strName.size(); ++i)
        if (!IsAlphanumeric(strName[i]))
            return false;
    // The prefix has to equal everything before the suffix, so ".a.tmp" does not match a temporary
    // of "ab".
    return strPrefix.empty() || strName.compare(0, nSuffix, strPrefix) == 0;
}

// Removes the temporaries a killed game left in a folder: only regular files
// of this user whose names follow our pattern. One game runs per working
// folder, so no other writer owns them.
void RemoveTemporaries(const std::string& strFolder, const std::string& strPrefix)
{
    DIR* pDir = opendir(strFolder.empty() ? "." : strFolder.c_str());
    if (!pDir)
        return;
    const int fdDir = dirfd(pDir);
    // Names are collected first and removed after the scan, because readdir makes no promise about
    // entries that change while it runs.
    std::vector<std::string> stale;
    while (const dirent* pEntry = readdir(pDir))
    {
        struct stat st;
        if (IsTemporaryName(pEntry->d_name, strPrefix) &&
            fstatat(fdDir, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == geteuid())
            stale.push_back(pEntry->d_name);
    }
    for (const std::string& strName : stale)
    {
        if (unlinkat(fdDir, strName.c_str(), 0) == 0)
            Platform_LogF("Removed the unfinished save %s",
                          (strFolder == "." ? strName : Join(strFolder, strName)).c_str());
    }
    // This closes fdDir too, so it has to come after the last unlinkat.
    closedir(pDir);
}

// A new, owner-only temporary file beside a target; -1 on failure. The
// temporaries an interrupted save of the same target left go first.
int CreateTemporary(const std::string& strTarget, std::string& strTemp)
{
    std::string strFolder;
    std::string strName;
    SplitDiskPath(strTarget, strFolder, strName);
    if (strName.empty())
        return -1;
    const std::string strPrefix = TemporaryPrefix(strName);
    // This would also remove the temporary of a write still open on the same target, so a target
    // can have only one write in progress.
    RemoveTemporaries(strFolder, strPrefix);
    // For "a/save.dat" the template is "a/.save.dat.tmpXXXXXX". Staying in the target's folder
    // keeps both names on one file system, which the final rename needs.
    std::string strTemplate = Join(strFolder, strPrefix + "XXXXXX");
    // mkostemp writes the chosen letters over the X's, so it needs a writable, zero-terminated
    // copy.
    std::vector<char> buf(strTemplate.begin(), strTemplate.end());
    buf.push_back('\0');
    const int fd = mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    strTemp = buf.data();
    return fd;
}
}

// Returns 0 for a byte outside ASCII and the Thai range (0x80 to 0xA0, 0xFC to 0xFF). strUtf8 is
// replaced only on success.
int Platform_GameToUtf8(const std::string& strGame, std::string& strUtf8)
{
    std::string strOut;
    strOut.reserve(strGame.size());
    for (const char ch : strGame)
    {
        const unsigned int c = static_cast<unsigned char>(ch);
        if (c < 0x80)
        {
            strOut += ch;
            continue;
        }
        if (c < THAI_FIRST_BYTE || c > THAI_LAST_BYTE)
            return 0;
        // Code points in this range always take three bytes: 0xA1 becomes U+0E01, written as E0 B8
        // 81.
        const unsigned int nCode = THAI_FIRST_CODE + (c - THAI_FIRST_BYTE);
        strOut += static_cast<char>(0xE0 | (nCode >> 12));
        strOut += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        strOut += static_cast<char>(0x80 | (nCode & 0x3F));
    }
    strUtf8.swap(strOut);
    return 1;
}

// The inverse of Platform_GameToUtf8. Any character the game's encoding lacks makes the whole
// string fail, and strGame then keeps its old value.
int Platform_Utf8ToGame(const std::string& strUtf8, std::string& strGame)
{
    std::string strOut;
    strOut.reserve(strUtf8.size());
    for (size_t i = 0; i < strUtf8.size();)
    {
        const unsigned int c = static_cast<unsigned char>(strUtf8[i]);
        if (c < 0x80)
        {
            strOut += strUtf8[i];
            ++i;
            continue;
        }
        // Only three-byte sequences can be Thai letters.
        if ((c & 0xF0) != 0xE0 || i + 2 >= strUtf8.size())
            return 0;
        const unsigned int c1 = static_cast<unsigned char>(strUtf8[i + 1]);
        const unsigned int c2 = static_cast<unsigned char>(strUtf8[i + 2]);
        if ((c1 & 0xC0) != 0x80 || (c2 & 0xC0) != 0x80)
            return 0;
        // E0 B8 81 gives 0x0E01, which becomes 0xA1. The range check also refuses overlong forms,
        // since those decode to less than 0x800.
        const unsigned int nCode = ((c & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F);
        if (nCode < THAI_FIRST_CODE || nCode > THAI_LAST_CODE)
            return 0;
        strOut += static_cast<char>(THAI_FIRST_BYTE + (nCode - THAI_FIRST_CODE));
        i += 3;
    }
    strGame.swap(strOut);
    return 1;
}

// Follows the path one component at a time and swaps each name for the entry on disk that matches
// it. With only "Data" on disk, "DATA\new\x.sav" becomes "Data/new/x.sav": missing parts stay as
// written, so the result can name something about to be created. A non-empty result therefore does
// not mean that the path exists. Null, empty or unconvertible input gives an empty string.
std::string Platform_ResolvePath(const char* pszPath)
{
    if (!pszPath || !*pszPath)
        return std::string();
    std::string strUtf8;
    if (!Platform_GameToUtf8(pszPath, strUtf8))
        return std::string();

    std::string strResolved;
    size_t i = 0;
    if (IsSeparator(strUtf8[0]))
    {
        // A run of leading separators becomes one "/"; without it the path would turn relative.
        strResolved = "/";
        while (i < strUtf8.size() && IsSeparator(strUtf8[i]))
            ++i;
    }
    // Once a component is missing, nothing below it can exist: stop searching.
    bool bSearching = true;
    while (i < strUtf8.size())
    {
        size_t nEnd = i;
        while (nEnd < strUtf8.size() && !IsSeparator(strUtf8[nEnd]))
            ++nEnd;
        const std::string strName = strUtf8.substr(i, nEnd - i);
        std::string strUse = strName;
        // "." and ".." are kept as they are, since FindNoCase skips them.
        if (bSearching && strName != "." && strName != "..")
        {
            // An exact match wins over one in another case and saves reading the folder. lstat
            // lets a link that points nowhere count as present.
            struct stat st;
            std::string strFound;
            if (lstat(Join(strResolved, strName).c_str(), &st) == 0)
                strUse = strName;
            else if (FindNoCase(strResolved, strName, strFound))
                strUse = strFound;
            else
                bSearching = false;
        }
        strResolved = Join(strResolved, strUse);
        i = nEnd;
        const bool bSeparator = i < strUtf8.size();
        while (i < strUtf8.size() && IsSeparator(strUtf8[i]))
            ++i;
        // A trailing separator stays: "name\" only names a folder.
        if (bSeparator && i == strUtf8.size())
            strResolved += "/";
    }
    return strResolved;
}

// Fills entries with the folder's content in a stable order. The list is cleared first, so it is
// empty whenever 0 is returned.
int Platform_ListFolder(const char* pszFolder, std::vector<PlatformFileEntry>& entries)
{
    entries.clear();
    const std::string strFolder = Platform_ResolvePath(pszFolder);
    if (strFolder.empty())
        return 0;
    DIR* pDir = opendir(strFolder.c_str());
    if (!pDir)
        return 0;
    const int fdDir = dirfd(pDir);
    while (const dirent* pEntry = readdir(pDir))
    {
        const std::string strName(pEntry->d_name);
        if (strName == "." || strName == "..")
            continue;
        PlatformFileEntry entry;
        // A name the game's encoding cannot express is left out, since the game could not pass it
        // back as a path.
        if (!Platform_Utf8ToGame(strName, entry.m_strName))
            continue;
        struct stat st;
        // An entry may vanish between readdir and this call; it is skipped and the listing goes
        // on. A link to a folder is marked as a link, not as a folder.
        if (fstatat(fdDir, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entry.m_bFolder = S_ISDIR(st.st_mode) ? 1 : 0;
        entry.m_bLink = S_ISLNK(st.st_mode) ? 1 : 0;
        entry.m_bReadOnly = (!entry.m_bLink && !(st.st_mode & S_IWUSR)) ? 1 : 0;
        entry.m_bHidden = strName[0] == '.' ? 1 : 0;
        entries.push_back(entry);
    }
    closedir(pDir);
    // Names that differ only in case compare equal in upper case, so the raw bytes decide; without
    // that their order would vary with readdir.
    std::sort(entries.begin(), entries.end(), [](const PlatformFileEntry& a, const PlatformFileEntry& b) {
        const std::string strA = UpperAscii(a.m_strName);
        const std::string strB = UpperAscii(b.m_strName);
        if (strA != strB)
            return strA < strB;
        return a.m_strName < b.m_strName;
    });
    return 1;
}

int Platform_Exists(const char* pszPath)
{
    struct stat st;
    const std::string strPath = Platform_ResolvePath(pszPath);
    return !strPath.empty() && lstat(strPath.c_str(), &st) == 0 ? 1 : 0;
}

// A link to a folder does not count as one, unless the path ends in a separator, which makes lstat
// follow it.
int Platform_IsFolder(const char* pszPath)
{
    struct stat st;
    const std::string strPath = Platform_ResolvePath(pszPath);
    return !strPath.empty() && lstat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

// Returns 0 for a link, although Platform_OpenRead would follow it to a regular file.
int Platform_IsFile(const char* pszPath)
{
    struct stat st;
    const std::string strPath = Platform_ResolvePath(pszPath);
    return !strPath.empty() && lstat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

// Creates one level only, so the parent has to exist. A folder of the same name in another case
// makes it fail, because the path resolves to that folder.
int Platform_CreateFolder(const char* pszPath)
{
    const std::string strPath = Platform_ResolvePath(pszPath);
    return !strPath.empty() && mkdir(strPath.c_str(), 0700) == 0 ? 1 : 0;
}

// Removes a link itself, not its target. The file's own read-only state does not prevent this:
// unlink depends on the rights of the folder.
int Platform_DeleteFile(const char* pszPath)
{
    struct stat st;
    const std::string strPath = Platform_ResolvePath(pszPath);
    if (strPath.empty() || lstat(strPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    return unlink(strPath.c_str()) == 0 ? 1 : 0;
}

int Platform_RemoveFolder(const char* pszPath)
{
    const std::string strPath = Platform_ResolvePath(pszPath);
    return !strPath.empty() && rmdir(strPath.c_str()) == 0 ? 1 : 0;
}

// Never replaces another entry. Changing only the case works because the old and new names may
// resolve to the same inode: for "a\save" to "a\SAVE" both resolve to "a/save", and the name as
// written then gives "a/SAVE".
int Platform_Rename(const char* pszOld, const char* pszNew)
{
    const std::string strOld = Platform_ResolvePath(pszOld);
    const std::string strNewResolved = Platform_ResolvePath(pszNew);
    if (strOld.empty() || strNewResolved.empty())
        return 0;
    struct stat stOld;
    struct stat stNew;
    if (lstat(strOld.c_str(), &stOld) != 0)
        return 0;
    if (lstat(strNewResolved.c_str(), &stNew) == 0)
    {
        // Another entry already holds the name, perhaps in another case.
        if (stNew.st_dev != stOld.st_dev || stNew.st_ino != stOld.st_ino)
            return 0;
    }
    // The new name is taken as written, so that a change of case alone renames too.
    std::string strFolder;
    std::string strResolvedName;
    SplitDiskPath(strNewResolved, strFolder, strResolvedName);
    std::string strUtf8;
    // This cannot fail here, since Platform_ResolvePath has already converted the same text.
    Platform_GameToUtf8(pszNew, strUtf8);
    size_t nStart = strUtf8.size();
    while (nStart > 0 && !IsSeparator(strUtf8[nStart - 1]))
        --nStart;
    const std::string strName = strUtf8.substr(nStart);
    // A new path that ends in a separator has no last name and is refused.
    if (strName.empty() || strName == "." || strName == "..")
        return 0;
    const std::string strNew = Join(strFolder, strName);
    if (strNew == strOld)
        return 1;
    return RenameNoReplace(strOld.c_str(), strNew.c_str());
}

// The target gets its name only once all data is written and synced; on failure the temporary goes
// and an existing target stays as it was. The copy keeps the temporary's owner-only mode, not the
// source's permissions.
int Platform_CopyFile(const char* pszFrom, const char* pszTo, int bFailIfExists)
{
    const std::string strFrom = Platform_ResolvePath(pszFrom);
    const std::string strTo = Platform_ResolvePath(pszTo);
    if (strFrom.empty() || strTo.empty())
        return 0;
    struct stat st;
    // This only spares a useless copy. The binding check is RenameNoReplace at the end, since the
    // target may appear meanwhile.
    if (bFailIfExists && lstat(strTo.c_str(), &st) == 0)
        return 0;
    const int fdFrom = OpenRegularFile(strFrom);
    if (fdFrom < 0)
        return 0;
    std::string strTemp;
    const int fdTo = CreateTemporary(strTo, strTemp);
    if (fdTo < 0)
    {
        close(fdFrom);
        return 0;
    }
    bool bOk = true;
    char buf[65536];
    for (;;)
    {
        const ssize_t nRead = read(fdFrom, buf, sizeof(buf));
        if (nRead < 0 && errno == EINTR)
            continue;
        if (nRead < 0)
        {
            bOk = false;
            break;
        }
        if (nRead == 0)
            break;
        // write may take less than it is given: if 40000 of 65536 bytes go out, the next turn
        // writes the other 25536 from offset 40000. A result of 0 counts as failure, so the loop
        // cannot spin.
        for (ssize_t nDone = 0; nDone < nRead;)
        {
            const ssize_t nWritten = write(fdTo, buf + nDone, static_cast<size_t>(nRead - nDone));
            if (nWritten < 0 && errno == EINTR)
                continue;
            if (nWritten <= 0)
            {
                bOk = false;
                break;
            }
            nDone += nWritten;
        }
        if (!bOk)
            break;
    }
    close(fdFrom);
    // The data has to reach the disk before the rename, or a crash could leave the target's name
    // on incomplete content.
    bOk = bOk && fsync(fdTo) == 0;
    // close stands first so that it runs even after an error.
    bOk = close(fdTo) == 0 && bOk;
    if (bOk)
        bOk = bFailIfExists ? RenameNoReplace(strTemp.c_str(), strTo.c_str()) == 1
                            : rename(strTemp.c_str(), strTo.c_str()) == 0;
    if (!bOk)
        unlink(strTemp.c_str());
    return bOk ? 1 : 0;
}

int Platform_IsReadOnly(const char* pszPath)
{
    struct stat st;
    const std::string strPath = Platform_ResolvePath(pszPath);
    if (strPath.empty() || lstat(strPath.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
        return 0;
    return (st.st_mode & S_IWUSR) ? 0 : 1;
}

// Only the owner's write bit changes: 0644 becomes 0444 and back. The mask 07777 drops the file
// type bits, which chmod does not take. Links are refused because chmod would change their target.
int Platform_SetReadOnly(const char* pszPath, int bReadOnly)
{
    struct stat st;
    const std::string strPath = Platform_ResolvePath(pszPath);
    if (strPath.empty() || lstat(strPath.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
        return 0;
    mode_t nMode = st.st_mode & 07777;
    nMode = bReadOnly ? (nMode & ~static_cast<mode_t>(S_IWUSR)) : (nMode | S_IWUSR);
    return chmod(strPath.c_str(), nMode) == 0 ? 1 : 0;
}

std::FILE* Platform_OpenRead(const char* pszPath)
{
    const std::string strPath = Platform_ResolvePath(pszPath);
    if (strPath.empty())
        return nullptr;
    const int fd = OpenRegularFile(strPath);
    if (fd < 0)
        return nullptr;
    std::FILE* pFile = fdopen(fd, "rb");
    // When fdopen fails the descriptor still belongs to this function, so it is closed here; after
    // success fclose closes it.
    if (!pFile)
    {
        close(fd);
        return nullptr;
    }
    std::setvbuf(pFile, nullptr, _IONBF, 0);
    return pFile;
}

// Opens a stream for writing and records in file what Platform_EndWrite needs. An append writes
// straight into the target and leaves m_strTemp empty; that empty name is how Platform_EndWrite
// tells the two kinds apart.
int Platform_BeginWrite(const char* pszPath, int bAppend, PlatformWriteFile& file)
{
    // A write still open in file is discarded first, so m_pFile has to be null or a valid stream
    // on entry. After a failure file is left empty.
    Platform_EndWrite(file, 0);
    const std::string strTarget = Platform_ResolvePath(pszPath);
    if (strTarget.empty() || strTarget.back() == '/')
        return 0;
    int fd = -1;
    std::string strTemp;
    if (bAppend)
    {
        // O_NONBLOCK makes the open fail at once on a pipe without a reader, where it would
        // otherwise wait. The flag is cleared once the target is known to be a regular file.
        fd = open(strTarget.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0)
            return 0;
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        {
            close(fd);
            return 0;
        }
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    else
    {
        // Refused now, because renaming a file over a folder would fail only after all the data
        // was written.
        struct stat st;
        if (lstat(strTarget.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return 0;
        fd = CreateTemporary(strTarget, strTemp);
        if (fd < 0)
            return 0;
    }
    std::FILE* pFile = fdopen(fd, bAppend ? "ab" : "wb");
    if (!pFile)
    {
        close(fd);
        if (!strTemp.empty())
            unlink(strTemp.c_str());
        return 0;
    }
    // Without a buffer each write reaches the descriptor at once, so errors show early and
    // Platform_FileLength counts everything written so far.
    std::setvbuf(pFile, nullptr, _IONBF, 0);
    file.m_pFile = pFile;
    file.m_strTarget = strTarget;
    file.m_strTemp = strTemp;
    return 1;
}

// Closes the write and frees file for reuse; a second call finds no stream and returns 0. Without
// bCommit the temporary is removed and the result is 0, but bytes already appended to a target
// stay there.
int Platform_EndWrite(PlatformWriteFile& file, int bCommit)
{
    if (!file.m_pFile)
        return 0;
    std::FILE* pFile = file.m_pFile;
    bool bOk = false;
    if (bCommit)
    {
        // ferror remembers an earlier failed write, so a commit is refused even if the caller
        // ignored that failure.
        bOk = std::fflush(pFile) == 0 && !std::ferror(pFile);
        if (!file.m_strTemp.empty())
            bOk = bOk && fsync(fileno(pFile)) == 0;
    }
    // The stream is closed whatever happened before, and a failing close also stops the rename.
    bOk = std::fclose(pFile) == 0 && bOk;
    if (!file.m_strTemp.empty())
    {
        if (bOk)
            bOk = rename(file.m_strTemp.c_str(), file.m_strTarget.c_str()) == 0;
        if (!bOk)
            unlink(file.m_strTemp.c_str());
    }
    file.m_pFile = nullptr;
    file.m_strTarget.clear();
    file.m_strTemp.clear();
    return bOk ? 1 : 0;
}

long long Platform_FileLength(std::FILE* pFile)
{
    struct stat st;
    if (!pFile || fstat(fileno(pFile), &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}

namespace
{
// The resolved path and its own status for a change of owner or access,
// which never follows a link (ELOOP). 0 with nError set otherwise.
int StatForAccessChange(const char* pszPath, std::string& strPath, struct stat& st, int& nError)
{
    nError = 0;
    strPath = Platform_ResolvePath(pszPath);
    if (strPath.empty() || lstat(strPath.c_str(), &st) != 0)
    {
        // A path that cannot be converted sets no errno, so EINVAL stands in for it.
        nError = strPath.empty() ? EINVAL : errno;
        return 0;
    }
    if (S_ISLNK(st.st_mode))
    {
        nError = ELOOP;
        return 0;
    }
    return 1;
}
} // namespace

// Returns 1 without a change when the user already owns the entry. The group argument -1 leaves
// the group as it is.
int Platform_TakeOwnership(const char* pszPath, int& nError)
{
    std::string strPath;
    struct stat st;
    if (!StatForAccessChange(pszPath, strPath, st, nError))
        return 0;
    if (st.st_uid == geteuid())
        return 1;
    if (fchownat(AT_FDCWD, strPath.c_str(), geteuid(), static_cast<gid_t>(-1), AT_SYMLINK_NOFOLLOW) != 0)
    {
        nError = errno;
        return 0;
    }
    return 1;
}

int Platform_GrantOwnerAccess(const char* pszPath, int& nError)
{
    std::string strPath;
    struct stat st;
    if (!StatForAccessChange(pszPath, strPath, st, nError))
        return 0;
    // Replaces all permission bits, so group and others lose theirs: a file at 0644 ends at 0600.
    // A folder needs the execute bit as well, or it could not be entered.
    if (chmod(strPath.c_str(), S_ISDIR(st.st_mode) ? 0700 : 0600) != 0)
    {
        nError = errno;
        return 0;
    }
    return 1;
}

namespace
{
// Deeper trees than this are no folder of the game; it also bounds the open descriptors.
const int MAX_TREE_DEPTH = 128;

// The path passed on belongs to the caller's string, so a callback that wants to keep it has to
// copy it.
void ReportTree(PlatformTreeErrorFn pfnError, const char* pszWhat, const std::string& strPath, int nError)
{
    if (pfnError)
        pfnError(pszWhat, strPath.c_str(), nError);
}

// Removes everything inside the folder open as fdDir (the descriptor is taken over).
void DeleteContents(int fdDir, const std::string& strPath, int nDepth, PlatformTreeErrorFn pfnError)
{
    // On success the DIR owns the descriptor and closedir ends both; on failure it has to be
    // closed here.
    DIR* pDir = fdopendir(fdDir);
    if (!pDir)
    {
        ReportTree(pfnError, "list", strPath, errno);
        close(fdDir);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* pEntry = readdir(pDir))
    {
        const std::string strName(pEntry->d_name);
        if (strName != "." && strName != "..")
            names.push_back(strName);
    }
    const uid_t nUser = geteuid();
    // A failure is reported and the loop goes on, so as much as possible is removed. Whatever
    // stays makes the removal of its parent fail in turn, which is how Platform_DeleteTree learns
    // of it.
    for (const std::string& strName : names)
    {
        const std::string strEntry = Join(strPath, strName);
        struct stat st;
        if (fstatat(fdDir, strName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        {
            ReportTree(pfnError, "stat", strEntry, errno);
            continue;
        }
        // Links are handled before the change of mode, since fchmodat would follow them and alter
        // something outside the tree.
        if (S_ISLNK(st.st_mode))
        {
            if (unlinkat(fdDir, strName.c_str(), 0) != 0)
                ReportTree(pfnError, "delete", strEntry, errno);
            continue;
        }
        const bool bFolder = S_ISDIR(st.st_mode);
        if (st.st_uid != nUser &&
            fchownat(fdDir, strName.c_str(), nUser, static_cast<gid_t>(-1), AT_SYMLINK_NOFOLLOW) != 0)
            ReportTree(pfnError, "take ownership", strEntry, errno);
        // Clears read-only as well; no group or world access on the way out either.
        if (fchmodat(fdDir, strName.c_str(), bFolder ? 0700 : 0600, 0) != 0)
            ReportTree(pfnError, "grant access", strEntry, errno);
        if (bFolder)
        {
            // The top folder's content has depth 1. At depth 128 a subfolder is neither opened nor
            // removed, even if empty. Each level holds one descriptor open.
            if (nDepth >= MAX_TREE_DEPTH)
            {
                ReportTree(pfnError, "descend", strEntry, ELOOP);
                continue;
            }
            // The mode was changed above so that this open can succeed. O_NOFOLLOW makes it fail
            // if a link has taken the folder's place since the check.
            const int fdSub = openat(fdDir, strName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fdSub < 0)
                ReportTree(pfnError, "open folder", strEntry, errno);
            else
                DeleteContents(fdSub, strEntry, nDepth + 1, pfnError);
            if (unlinkat(fdDir, strName.c_str(), AT_REMOVEDIR) != 0)
                ReportTree(pfnError, "remove folder", strEntry, errno);
        }
        else if (unlinkat(fdDir, strName.c_str(), 0) != 0)
        {
            ReportTree(pfnError, "delete", strEntry, errno);
        }
    }
    closedir(pDir);
}
}

// Returns 1 only when the folder itself is gone. A path ending in a separator is refused, which
// covers the root folder too.
int Platform_DeleteTree(const char* pszFolder, PlatformTreeErrorFn pfnError)
{
    const std::string strPath = Platform_ResolvePath(pszFolder);
    if (strPath.empty() || strPath.back() == '/')
        return 0;
    struct stat st;
    if (lstat(strPath.c_str(), &st) != 0)
        return 0;
    // Only the link goes; the folder it points to keeps its content.
    if (S_ISLNK(st.st_mode))
    {
        if (unlink(strPath.c_str()) == 0)
            return 1;
        ReportTree(pfnError, "delete", strPath, errno);
        return 0;
    }
    if (!S_ISDIR(st.st_mode))
        return 0;
    // A read-only folder could neither be listed nor emptied.
    if ((st.st_mode & S_IRWXU) != S_IRWXU && chmod(strPath.c_str(), (st.st_mode & 07777) | S_IRWXU) != 0)
        ReportTree(pfnError, "grant access", strPath, errno);
    const int fdDir = open(strPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fdDir < 0)
    {
        ReportTree(pfnError, "open folder", strPath, errno);
        return 0;
    }
    DeleteContents(fdDir, strPath, 1, pfnError);
    // rmdir works only on an empty folder, so its result also tells whether DeleteContents removed
    // everything.
    if (rmdir(strPath.c_str()) != 0)
    {
        ReportTree(pfnError, "remove folder", strPath, errno);
        return 0;
    }
    return 1;
}

int Platform_RemoveStaleTemporaries(const char* pszFolder)
{
    const std::string strFolder = Platform_ResolvePath(pszFolder);
    struct stat st;
    if (strFolder.empty() || lstat(strFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    // An empty prefix matches the temporaries of any target. No write may be open in this folder,
    // or its temporary would go and the commit would fail.
    RemoveTemporaries(strFolder, std::string());
    return 1;
}
