/*
 * Runs the platform's file layer against real files: streams, byte banks, path lookup that ignores
 * letter case, atomic writes, folder operations and the user's folders. Tests that touch the disk
 * work in a temporary folder of their own and mostly check results with the bvtest helpers, so
 * that a writer is not judged by its matching reader. The umask, the environment and the current
 * folder belong to the whole process, so a test that changes one must put it back. After atomic
 * writes the folder is also listed, to show that no temporary file stayed behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "support/temp_dir.h"

using namespace platform;
using bvtest::ReadFileBytes;
using bvtest::TempDir;
using bvtest::WriteFileBytes;

namespace {

// Sets the umask for one test and puts the old one back.
struct UmaskScope {
  // The umask call sets the new mask and returns the previous one, so saving and setting are a
  // single step.
  explicit UmaskScope(mode_t mask) : old(::umask(mask)) {}
  ~UmaskScope() { ::umask(old); }
  mode_t old;
};

// Sets or clears an environment variable for one test.
struct EnvScope {
  // A null value removes the variable, while an empty string sets it to empty; the folder tests
  // use both.
  EnvScope(const char* name, const char* value) : name(name) {
    const char* old = std::getenv(name);
    // The text is copied because the setenv or unsetenv below may invalidate the pointer that
    // getenv returned.
    if (old) saved = old, had = true;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvScope() {
    if (had)
      ::setenv(name, saved.c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Just the pointer is kept and the destructor uses it again, so the name must outlive the scope;
  // string literals do.
  const char* name;
  std::string saved;
  // Tells a variable that was set to an empty string from one that was not set, since saved is
  // empty in both cases.
  bool had = false;
};

// Names in a folder other than the expected ones: leftovers of a failed write.
std::vector<std::string> Leftovers(const std::string& dir, const std::vector<std::string>& expected) {
  std::vector<std::string> extra;
  // A folder that cannot be listed counts as empty here, so the result is then empty too. Expected
  // names that are absent are not reported either.
  for (const std::string& name : ListDir(dir).value_or(std::vector<std::string>{})) {
    bool known = false;
    for (const std::string& e : expected) known = known || e == name;
    if (!known) extra.push_back(name);
  }
  return extra;
}

}  // namespace

TEST(FileStreamTest, WritesLinesWithCrLfAndOneBytePerCharacter) {
  TempDir dir;
  StreamRef out = OpenWrite(dir / "out.txt");
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->WriteLine("[bvxl_prefs]"));
  EXPECT_TRUE(out->WriteLine(""));
  EXPECT_TRUE(out->WriteLine(std::string("caf\xe9", 4)));
  EXPECT_TRUE(out->WriteString("no end"));
  EXPECT_TRUE(out->WriteByte(0x1ff));  // low byte only
  EXPECT_TRUE(out->Close());
  // The length is 29 bytes: 14 for the header line, 2 for the empty line, 6 for the accented line
  // and 7 for the tail without a line end. The character 0xE9 stays one byte and does not become a
  // UTF-8 pair.
  EXPECT_EQ(ReadFileBytes(dir / "out.txt"), std::string("[bvxl_prefs]\r\n\r\ncaf\xe9\r\nno end\xff", 29));
}

TEST(FileStreamTest, ReadsLinesUpToLfNulOrEndDroppingEveryCr) {
  struct Case {
    std::string bytes;
    // Dropped CRs do not count towards the line limit. In the last case kMaxLineChars - 1 letters
    // and two CRs leave room for one more character, so b is kept and c is cut off.
    std::vector<std::string> lines;
  } cases[] = {
      {"one\r\ntwo\nthree", {"one", "two", "three"}},
      {"a\rb\r\r\nc\r", {"ab", "c"}},                           // CRs anywhere are dropped
      {std::string("nul\0ended\nx", 11), {"nul", "ended", "x"}},  // NUL ends a line too
      {"\n\nlast\n", {"", "", "last"}},                         // a final LF adds no line
      {std::string("\xe9t\xe9\n", 4), {std::string("\xe9t\xe9", 3)}},
      // An over-long line keeps its first kMaxLineChars characters and the
      // rest is dropped, not read as further lines.
      {std::string(kMaxLineChars, 'a') + "\r" + std::string(300000, 'b') + "\nnext",
       {std::string(kMaxLineChars, 'a'), "next"}},
      {std::string(kMaxLineChars - 1, 'a') + "\r\r" + "bc\n",
       {std::string(kMaxLineChars - 1, 'a') + "b"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileBytes(dir / "in.txt", c.bytes));
    StreamRef in = OpenRead(dir / "in.txt");
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    // A line uses up at least one byte, so there can be no more lines than bytes. The bound stops
    // the loop if Eof never turns true.
    for (size_t n = 0; !in->Eof() && n <= c.bytes.size(); ++n) lines.push_back(in->ReadLine());
    EXPECT_TRUE(in->Eof()) << "the lines never came to an end";
    EXPECT_EQ(lines, c.lines) << "input: " << testing::PrintToString(c.bytes);
    // Reading on after the end gives an empty line, the same as a blank line would, so callers
    // need Eof to tell them apart.
    EXPECT_EQ(in->ReadLine(), "");
  }
}

TEST(FileStreamTest, BytesAndLittleEndianIntegersRoundTripAndReadZeroAtTheEnd) {
  TempDir dir;
  StreamRef out = OpenWrite(dir / "demo.dat");
  ASSERT_TRUE(out);
  out->WriteByte(5);
  // The low byte comes first, so this is stored as 78 56 34 12, and -2 below as FE FF FF FF. With
  // the leading byte and the last two, the file has 11 bytes.
  out->WriteInt(0x12345678);
  out->WriteInt(-2);
  out->WriteBytes("\x01\x02", 2);
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(ReadFileBytes(dir / "demo.dat"),
            std::string("\x05\x78\x56\x34\x12\xfe\xff\xff\xff\x01\x02", 11));

  StreamRef in = OpenRead(dir / "demo.dat");
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadByte(), 5);
  EXPECT_EQ(in->ReadInt(), 0x12345678);
  EXPECT_EQ(in->ReadInt(), -2);
  EXPECT_FALSE(in->Eof());
  // The incomplete integer yields 0, not a value built from the two bytes. They are used up all
  // the same, as Eof shows next.
  EXPECT_EQ(in->ReadInt(), 0);  // only two bytes were left
  EXPECT_TRUE(in->Eof());
  EXPECT_EQ(in->ReadByte(), 0);
  char buffer[4];
  EXPECT_EQ(in->ReadBytes(buffer, 4), 0u);
}

TEST(FileStreamTest, LongFilesReadAcrossBufferBoundaries) {
  TempDir dir;
  std::string bytes;
  // Lines are 8 to 12 bytes long and add up to about 349,000 bytes, so a buffer's edge can fall
  // inside a line or between its CR and LF.
  for (int i = 0; i < 30000; i++) bytes += "line " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(WriteFileBytes(dir / "long.txt", bytes));
  StreamRef in = OpenRead(dir / "long.txt");
  ASSERT_TRUE(in);
  int n = 0;
  // The bound lets one line too many be read, so a surplus line at the end fails the test and
  // cannot loop on.
  for (; !in->Eof() && n <= 30000; n++) ASSERT_EQ(in->ReadLine(), "line " + std::to_string(n));
  EXPECT_EQ(n, 30000);
}

TEST(FileStreamTest, OpeningFailsForMissingFilesAndFolders) {
  TempDir dir;
  EXPECT_FALSE(OpenRead(dir / "missing"));
  // On POSIX systems a plain open for reading succeeds on a folder, so the reader has to refuse it
  // by itself.
  EXPECT_FALSE(OpenRead(dir.Path()));
  EXPECT_FALSE(OpenWrite(dir.Path()));
  EXPECT_FALSE(OpenWrite(dir / "no/such/folder/file"));
}

TEST(FileStreamTest, OpenWriteTruncatesAndKeepsAnExistingFilesMode) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "f", "old contents that are long"));
  // This mode differs from the 0666 asked for below, so the test can tell that the requested mode
  // applies to new files and not to existing ones.
  ASSERT_EQ(::chmod((dir / "f").c_str(), 0600), 0);
  StreamRef out = OpenWrite(dir / "f", 0666);
  ASSERT_TRUE(out);
  out->WriteString("new");
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(ReadFileBytes(dir / "f"), "new");
  EXPECT_EQ(bvtest::ModeOf(dir / "f"), 0600);
}

TEST(FileStreamTest, UnbufferedWritesAreInTheFileAtOnce) {
  TempDir dir;
  StreamRef out = OpenWriteUnbuffered(dir / "log", 0666);
  ASSERT_TRUE(out);
  ASSERT_TRUE(out->WriteString("first\r\n"));
  // The stream is still open here, so the bytes must have reached the file without a flush or a
  // close.
  EXPECT_EQ(ReadFileBytes(dir / "log"), "first\r\n");
  ASSERT_TRUE(out->WriteLine("second"));
  EXPECT_EQ(ReadFileBytes(dir / "log"), "first\r\nsecond\r\n");
  EXPECT_TRUE(out->Close());
  EXPECT_FALSE(out->WriteString("after the close"));
  EXPECT_FALSE(OpenWriteUnbuffered(dir.Path()));
}

TEST(BankTest, LittleEndianAccessAndOutOfRangeAccessIsHarmless) {
  Bank bank(6);
  bank.PokeInt(0, 0x11223344);
  bank.PokeShort(4, 0xbeef);
  EXPECT_EQ(bank.Bytes(), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0xef, 0xbe}));
  EXPECT_EQ(bank.PeekByte(0), 0x44);
  EXPECT_EQ(bank.PeekShort(4), 0xbeef);  // unsigned 16 bits
  // Integers may start at any offset: bytes 2 to 5 are 22 11 EF BE, which read low byte first give
  // 0xBEEF1122.
  EXPECT_EQ(bank.PeekInt(2), static_cast<int32_t>(0xbeef1122));
  bank.PokeByte(5, 0x180);
  EXPECT_EQ(bank.PeekByte(5), 0x80);

  // Every access that reaches past the end, including offsets that would
  // wrap around when added to the width.
  const size_t offsets[] = {6, 7, 100, SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - 3};
  // Adding the width to a huge offset wraps round: SIZE_MAX - 3 plus 4 is 0, which would pass a
  // test such as offset + 4 <= size. The bounds check must hold for these as well.
  for (size_t off : offsets) {
    EXPECT_EQ(bank.PeekByte(off), 0) << off;
    EXPECT_EQ(bank.PeekShort(off), 0) << off;
    EXPECT_EQ(bank.PeekInt(off), 0) << off;
    bank.PokeByte(off, 1);
    bank.PokeShort(off, 1);
    bank.PokeInt(off, 1);
  }
  EXPECT_EQ(bank.PeekShort(5), 0);  // straddles the end
  EXPECT_EQ(bank.PeekInt(3), 0);
  // A write that only partly fits is dropped whole. Offset 5 is still inside the bank, yet its
  // byte keeps the value 0x80.
  bank.PokeShort(5, 0);
  bank.PokeInt(3, 0);
  EXPECT_EQ(bank.Bytes(), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0xef, 0x80}));
  EXPECT_EQ(Bank().PeekByte(0), 0);
}

TEST(BankTest, LoadsWithinTheSizeLimitOnlyAndSaves) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "set.bvxl", std::string("abcd\0\xff", 6)));
  // The limit is inclusive: a file of 6 bytes loads with limit 6 and is refused with limit 5.
  auto bank = LoadBank(dir / "set.bvxl", 6);
  ASSERT_TRUE(bank);
  EXPECT_EQ(bank->Size(), 6u);
  EXPECT_EQ(bank->PeekByte(5), 0xff);
  EXPECT_FALSE(LoadBank(dir / "set.bvxl", 5));
  EXPECT_FALSE(LoadBank(dir / "missing"));
  EXPECT_FALSE(LoadBank(dir.Path()));
  ASSERT_TRUE(WriteFileBytes(dir / "empty", ""));
  // An empty file is a successful load of an empty bank, unlike a missing file, which gives no
  // bank.
  auto empty = LoadBank(dir / "empty", 0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->Size(), 0u);

  UmaskScope mask(022);
  // The change is made in memory after loading, so the saved copy shows that the bank's own bytes
  // are written. Its mode is 0666 less 022, which is 0644.
  bank->PokeByte(0, 'z');
  ASSERT_TRUE(SaveBank(*bank, dir / "copy", 0666));
  EXPECT_EQ(ReadFileBytes(dir / "copy"), std::string("zbcd\0\xff", 6));
  EXPECT_EQ(bvtest::ModeOf(dir / "copy"), 0644);
  EXPECT_FALSE(SaveBank(*bank, dir / "no/such/dir/copy"));
}

TEST(CaseTest, ReadingFindsAPathWhoseLetterCaseDiffers) {
  TempDir dir;
  ASSERT_TRUE(CreateDir(dir / "Gfx"));
  ASSERT_TRUE(WriteFileBytes(dir / "Gfx/bubbles.png", "png"));
  // Both the folder and the file name differ in case from what is on disk, so each part of the
  // path has to be matched.
  const std::string asked = dir / "GfX/Bubbles.PNG";
  EXPECT_EQ(ResolveCase(asked), dir / "Gfx/bubbles.png");
  StreamRef in = OpenRead(asked);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadLine(), "png");
  auto bank = LoadBank(asked);
  ASSERT_TRUE(bank);
  EXPECT_EQ(bank->Size(), 3u);

  // An exact match wins over a case-insensitive one.
  ASSERT_TRUE(WriteFileBytes(dir / "Gfx/Bubbles.png", "exact"));
  EXPECT_EQ(ResolveCase(dir / "Gfx/Bubbles.png"), dir / "Gfx/Bubbles.png");
  // Nothing matches: the path comes back unchanged.
  EXPECT_EQ(ResolveCase(dir / "gfx/none.png"), dir / "gfx/none.png");
  // Here not even the folder matches. In the line before, gfx alone would have matched Gfx, yet
  // the path came back as asked and not half corrected.
  EXPECT_EQ(ResolveCase(dir / "sfx/bubbles.png"), dir / "sfx/bubbles.png");
  EXPECT_FALSE(OpenRead(dir / "gfx/none.png"));
}

TEST(CaseTest, RelativePathsResolveFromTheCurrentFolder) {
  TempDir dir;
  ASSERT_TRUE(CreateDir(dir / "Levels"));
  ASSERT_TRUE(WriteFileBytes(dir / "Levels/Brimvale XL.BVXL", "x"));
  std::string old = CurrentDir();
  ASSERT_TRUE(ChangeDir(dir.Path()));
  std::string resolved = ResolveCase("levels/brimvale xl.bvxl");
  bool opened = static_cast<bool>(OpenRead("./LEVELS/brimvale xl.bvxl"));
  // The results are stored and the old folder restored before they are checked, so a failed check
  // cannot leave later tests in the wrong folder.
  ASSERT_TRUE(ChangeDir(old));
  // The result stays relative, with the case of both parts corrected and no current folder put in
  // front.
  EXPECT_EQ(resolved, "Levels/Brimvale XL.BVXL");
  EXPECT_TRUE(opened);
}

TEST(AtomicWriteTest, ReplacesTheFileWithTheRequestedModeUnderTheUmask) {
  TempDir dir;
  UmaskScope mask(022);
  ASSERT_TRUE(WriteFileAtomic(dir / "set.BVXL", "first"));
  EXPECT_EQ(ReadFileBytes(dir / "set.BVXL"), "first");
  EXPECT_EQ(bvtest::ModeOf(dir / "set.BVXL"), 0644);
  // The mode changes along with the content, because the old file is replaced. OpenWrite, by
  // contrast, keeps the mode of a file that exists.
  ASSERT_TRUE(WriteFileAtomic(dir / "set.BVXL", "second", 0600));
  EXPECT_EQ(ReadFileBytes(dir / "set.BVXL"), "second");
  EXPECT_EQ(bvtest::ModeOf(dir / "set.BVXL"), 0600);
  EXPECT_TRUE(Leftovers(dir.Path(), {"set.BVXL"}).empty());

  ASSERT_TRUE(CopyFileAtomic(dir / "set.BVXL", dir / "copy.BVXL"));
  EXPECT_EQ(ReadFileBytes(dir / "copy.BVXL"), "second");
  // The copy takes its mode from the call's default less the umask, not the 0600 of its source.
  EXPECT_EQ(bvtest::ModeOf(dir / "copy.BVXL"), 0644);
}

TEST(AtomicWriteTest, FailureLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  // The target is a folder: the write fails and the folder stays.
  ASSERT_TRUE(CreateDir(dir / "target"));
  ASSERT_TRUE(WriteFileBytes(dir / "target/inside", "kept"));
  EXPECT_FALSE(WriteFileAtomic(dir / "target", "data"));
  EXPECT_EQ(FileType(dir / "target"), kFileDir);
  EXPECT_EQ(ReadFileBytes(dir / "target/inside"), "kept");
  EXPECT_TRUE(Leftovers(dir.Path(), {"target"}).empty());

  // A source that cannot be read leaves the target alone.
  ASSERT_TRUE(WriteFileBytes(dir / "old", "old"));
  EXPECT_FALSE(CopyFileAtomic(dir / "missing", dir / "old"));
  EXPECT_EQ(ReadFileBytes(dir / "old"), "old");

  // A folder that cannot be written to.
  ASSERT_TRUE(CreateDir(dir / "locked"));
  ASSERT_TRUE(WriteFileBytes(dir / "locked/set.BVXL", "old"));
  // The file itself may be written by anyone and just its folder is locked. Falling back to
  // writing straight into the target would therefore succeed, and the test would notice.
  ASSERT_EQ(::chmod((dir / "locked/set.BVXL").c_str(), 0666), 0);
  ASSERT_EQ(::chmod((dir / "locked").c_str(), 0555), 0);
  const std::string target = dir / "locked/set.BVXL";
  // Root is not held back by permission bits, so the attempt has to run without those rights to
  // fail as expected.
  EXPECT_TRUE(bvtest::RunUnprivileged([&] {
    return !WriteFileAtomic(target, "new") && !CopyFileAtomic(dir / "old", target);
  }));
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_TRUE(Leftovers(dir / "locked", {"set.BVXL"}).empty());
}

TEST(AtomicWriteTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "config.ini", "old"));
  ASSERT_TRUE(WriteFileBytes(dir / "source", "source"));
  SimulateFullDisk(true);
  const bool wrote = WriteFileAtomic(dir / "config.ini", "new");
  const bool copied = CopyFileAtomic(dir / "source", dir / "config.ini");
  const bool saved = SaveBank(Bank(4), dir / "bank");
  // The disk is made to work again before anything is checked, so the results had to be kept in
  // variables.
  SimulateFullDisk(false);
  EXPECT_FALSE(wrote);
  EXPECT_FALSE(copied);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadFileBytes(dir / "config.ini"), "old");
  // SaveBank is not held to the atomic rule here: a file named bank may remain or not. A temporary
  // file from the two atomic writers would still be found.
  EXPECT_TRUE(Leftovers(dir.Path(), {"config.ini", "source", "bank"}).empty());
}

TEST(AtomicWriteTest, EveryNameTheFolderTakesCanBeWritten) {
  TempDir dir;
  // The temporary file's name is 16 bytes longer than a short target's.
  for (size_t length : {1, 200, 239, 240, 245, 250}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length, 'n') + ".BVXL";
    ASSERT_TRUE(WriteFileBytes(dir / "source", "set"));
    EXPECT_TRUE(WriteFileAtomic(dir / name, "saved"));
    EXPECT_EQ(ReadFileBytes(dir / name), "saved");
    // With the target gone, the copy has to create it too, and cannot pass on what the write
    // before left there.
    EXPECT_TRUE(DeleteFile(dir / name));
    EXPECT_TRUE(CopyFileAtomic(dir / "source", dir / name));
    EXPECT_EQ(ReadFileBytes(dir / name), "set");
    EXPECT_TRUE(Leftovers(dir.Path(), {"source", name}).empty());
    EXPECT_TRUE(DeleteFile(dir / name));
  }
  // A name the folder cannot hold is refused, leaving nothing behind.
  EXPECT_FALSE(WriteFileAtomic(dir / std::string(256, 'n'), "saved"));
  EXPECT_TRUE(Leftovers(dir.Path(), {"source"}).empty());
}

TEST(TemporaryFilesTest, OnlyFilesOfTheWritersNamingAreRemoved) {
  TempDir dir;
  // The first two names come from the writer itself, so the generator and the recogniser cannot
  // drift apart; the second target is 255 bytes long and needs a shortened name. The handwritten
  // one pins the form: a dot, the name, a dot, ten digits and .tmp.
  const std::vector<std::string> stale = {
      StripDir(TemporaryName(dir / "config.ini")),
      StripDir(TemporaryName(dir / (std::string(250, 'x') + ".BVXL"))),
      ".Anna.profile.0123456789.tmp",
  };
  for (const std::string& name : stale) {
    EXPECT_TRUE(IsTemporaryName(name)) << name;
    EXPECT_LE(name.size(), 255u) << name;
    ASSERT_TRUE(WriteFileBytes(dir / name, "torn"));
  }
  // Most of these miss the pattern in one place: no digits, letters in their stead, nine digits
  // and not ten, no leading dot, or text after .tmp. A looser match would delete a user's own
  // file.
  const std::vector<std::string> kept = {
      "config.ini", ".config.ini.tmp", ".config.ini.ABCDEFGHIJ.tmp", ".config.ini.012345678.tmp",
      "config.ini.0123456789.tmp", ".config.ini.0123456789.tmp.old",
  };
  for (const std::string& name : kept) {
    EXPECT_FALSE(IsTemporaryName(name)) << name;
    ASSERT_TRUE(WriteFileBytes(dir / name, "mine"));
  }
  // Only regular files go: not a folder, nor a link, of that naming.
  ASSERT_TRUE(CreateDir(dir / ".Levels.0123456789.tmp"));
  ASSERT_EQ(::symlink((dir / "config.ini").c_str(), (dir / ".Link.0123456789.tmp").c_str()), 0);

  std::vector<std::string> removed = RemoveTemporaryFiles(dir.Path());
  // The order in which a folder lists its entries is not fixed, so both lists are sorted before
  // they are compared.
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expected = stale;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  std::vector<std::string> left = kept;
  left.push_back(".Levels.0123456789.tmp");
  left.push_back(".Link.0123456789.tmp");
  EXPECT_TRUE(Leftovers(dir.Path(), left).empty());
  // The line above finds only extra files. With nothing expected, Leftovers returns every entry,
  // so the equal count shows that no file to be kept was deleted.
  EXPECT_EQ(Leftovers(dir.Path(), {}).size(), left.size());
  EXPECT_TRUE(RemoveTemporaryFiles(dir / "missing").empty());
}

TEST(AtomicWriteTest, NeverWritesThroughASymlinkPlantedAtTheTarget) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "victim", "precious"));
  ASSERT_EQ(::symlink((dir / "victim").c_str(), (dir / "config.ini").c_str()), 0);

  EXPECT_FALSE(OpenWrite(dir / "config.ini"));
  // The link leads back to the source, so following it would empty the very file being copied.
  EXPECT_FALSE(CopyFile(dir / "victim", dir / "config.ini"));
  EXPECT_EQ(ReadFileBytes(dir / "victim"), "precious");

  // The atomic write replaces the link itself with a plain file.
  ASSERT_TRUE(WriteFileAtomic(dir / "config.ini", "mine"));
  EXPECT_EQ(ReadFileBytes(dir / "victim"), "precious");
  struct stat st;
  // Unlike stat, lstat does not follow a link, so it shows whether the link itself was replaced by
  // a regular file.
  ASSERT_EQ(::lstat((dir / "config.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadFileBytes(dir / "config.ini"), "mine");
}

TEST(FileOpsTest, ModesOfCreatedFilesAndFoldersAreTheRequestedModeLessTheUmask) {
  TempDir dir;
  // A fixed mask makes the expected modes independent of the environment: 0666 less 022 is 0644,
  // and 0777 less 022 is 0755.
  UmaskScope mask(022);
  StreamRef out = OpenWrite(dir / "a", 0666);
  ASSERT_TRUE(out && out->Close());
  EXPECT_EQ(bvtest::ModeOf(dir / "a"), 0644);
  ASSERT_TRUE(CreateDir(dir / "d", 0777));
  EXPECT_EQ(bvtest::ModeOf(dir / "d"), 0755);
  ASSERT_TRUE(CopyFile(dir / "a", dir / "b", 0666));
  EXPECT_EQ(bvtest::ModeOf(dir / "b"), 0644);
  ASSERT_TRUE(SetFileMode(dir / "b", 0666));  // an explicit change is taken as asked
  EXPECT_EQ(bvtest::ModeOf(dir / "b"), 0666);
}

TEST(FileOpsTest, AFolderPathIsMadeWithEveryMissingFolderAboveIt) {
  TempDir dir;
  UmaskScope mask(022);
  ASSERT_TRUE(CreateDirPath(dir / "a/b/c", 0700));
  EXPECT_EQ(FileType(dir / "a/b/c"), kFileDir);
  // The folders made on the way get the requested mode too, not just the last one. The mask 022
  // takes nothing away from 0700.
  EXPECT_EQ(bvtest::ModeOf(dir / "a"), 0700);
  EXPECT_TRUE(CreateDirPath(dir / "a/b/c", 0700)) << "already there";
  ASSERT_TRUE(WriteFileBytes(dir / "file", "x"));
  EXPECT_FALSE(CreateDirPath(dir / "file/below", 0700)) << "a file stands in the way";
}

TEST(FileOpsTest, FileTypeFollowsSymlinks) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "file", "x"));
  ASSERT_TRUE(CreateDir(dir / "dir"));
  // A relative link target is looked up from the folder that holds the link, so the bare name is
  // enough.
  ASSERT_EQ(::symlink("file", (dir / "to_file").c_str()), 0);
  ASSERT_EQ(::symlink("dir", (dir / "to_dir").c_str()), 0);
  ASSERT_EQ(::symlink("gone", (dir / "dangling").c_str()), 0);
  struct {
    std::string name;
    int type;
  } cases[] = {{"file", kFileFile}, {"dir", kFileDir},       {"to_file", kFileFile},
               {"to_dir", kFileDir}, {"dangling", kFileNone}, {"missing", kFileNone}};
  for (const auto& c : cases) EXPECT_EQ(FileType(dir / c.name), c.type) << c.name;
  EXPECT_EQ(FileType(""), kFileNone);
  EXPECT_EQ(FileSize(dir / "file"), 1);
  // Size and mode are given for files only; a folder yields -1 although it exists, just as a
  // missing path does for the mode.
  EXPECT_EQ(FileSize(dir / "dir"), -1);
  ASSERT_TRUE(SetFileMode(dir / "file", 0640));
  EXPECT_EQ(FileMode(dir / "to_file"), 0640);
  EXPECT_EQ(FileMode(dir / "dir"), -1);
  EXPECT_EQ(FileMode(dir / "missing"), -1);
}

TEST(FileOpsTest, CopyDeleteRenameAndCreateDir) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "a", "level data"));
  ASSERT_TRUE(CopyFile(dir / "a", dir / "b"));
  EXPECT_EQ(ReadFileBytes(dir / "b"), "level data");
  // Copying a file onto itself must not empty it.
  EXPECT_FALSE(CopyFile(dir / "a", dir / "a"));
  EXPECT_EQ(ReadFileBytes(dir / "a"), "level data");
  EXPECT_FALSE(CopyFile(dir / "missing", dir / "c"));
  EXPECT_EQ(FileType(dir / "c"), kFileNone);

  ASSERT_TRUE(RenameFile(dir / "b", dir / "c"));
  EXPECT_EQ(FileType(dir / "b"), kFileNone);
  EXPECT_EQ(ReadFileBytes(dir / "c"), "level data");
  EXPECT_FALSE(RenameFile(dir / "b", dir / "d"));

  ASSERT_TRUE(DeleteFile(dir / "c"));
  EXPECT_FALSE(DeleteFile(dir / "c"));
  ASSERT_TRUE(CreateDir(dir / "sub"));
  // An existing folder counts as success, so callers need not check first. A file of that name
  // further down is a failure.
  EXPECT_TRUE(CreateDir(dir / "sub"));  // already there
  EXPECT_FALSE(DeleteFile(dir / "sub"));
  EXPECT_EQ(FileType(dir / "sub"), kFileDir);
  EXPECT_FALSE(CreateDir(dir / "a"));   // a file is in the way
  EXPECT_FALSE(CreateDir(dir / "x/y"));  // not recursive
}

TEST(FileOpsTest, ListDirGivesEntriesWithoutDotsAndNothingForUnreadableFolders) {
  TempDir dir;
  ASSERT_TRUE(WriteFileBytes(dir / "one.BVXL", ""));
  ASSERT_TRUE(CreateDir(dir / "Profiles"));
  auto names = ListDir(dir.Path());
  ASSERT_TRUE(names);
  // The comparison goes by byte value, so the capital P sorts before the small o.
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"Profiles", "one.BVXL"}));
  // An empty folder gives a list without entries, while a missing one gives no list at all;
  // callers can tell the two apart.
  EXPECT_EQ(ListDir(dir / "Profiles"), std::vector<std::string>{});
  EXPECT_FALSE(ListDir(dir / "missing"));
  EXPECT_FALSE(ListDir(dir / "one.BVXL"));

  ASSERT_EQ(::chmod((dir / "Profiles").c_str(), 0), 0);
  const std::string locked = dir / "Profiles";
  EXPECT_TRUE(bvtest::RunUnprivileged([&] { return !ListDir(locked).has_value(); }));
}

TEST(PathTest, SplitsIntoFolderNameAndExtension) {
  struct {
    // The extension is what follows the last dot of the last path part, without the dot itself. So
    // set.tar.BVXL splits into set.tar and BVXL, while the dot in a.d/name does not count. For
    // /top the folder keeps its slash, and a path ending in a slash has an empty name.
    std::string path, dir, name, ext, noExt, bare;
  } cases[] = {
      {"a/b/name.ext", "a/b", "name.ext", "ext", "a/b/name", "name"},
      {"name.ext", "", "name.ext", "ext", "name", "name"},
      {"a/b/name", "a/b", "name", "", "a/b/name", "name"},
      {"a.d/name", "a.d", "name", "", "a.d/name", "name"},  // a dot in a folder name
      {"set.tar.BVXL", "", "set.tar.BVXL", "BVXL", "set.tar", "set.tar"},
      {"/abs/Brimvale XL.BVXL", "/abs", "Brimvale XL.BVXL", "BVXL", "/abs/Brimvale XL", "Brimvale XL"},
      {"/top", "/", "top", "", "/top", "top"},
      {"dir/", "dir", "", "", "dir/", ""},
      {"", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractDir(c.path), c.dir) << c.path;
    EXPECT_EQ(StripDir(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractExt(c.path), c.ext) << c.path;
    EXPECT_EQ(StripExt(c.path), c.noExt) << c.path;
    EXPECT_EQ(StripAll(c.path), c.bare) << c.path;
  }
}

TEST(UserFolderTest, FoldersAndLoginNameComeFromTheEnvironment) {
  {
    // Each block ends its scopes before the next one starts, so the variables are back at their
    // old values in between.
    EnvScope home("HOME", "/home/dobb");
    // The slash at the end is dropped from the result, so callers can add their own without
    // doubling it.
    EnvScope data("XDG_DATA_HOME", "/data/");
    EnvScope docs("XDG_DOCUMENTS_DIR", "/docs");
    EnvScope user("USER", "dobb");
    EXPECT_EQ(AppSupportFolder(), "/data");
    EXPECT_EQ(DocumentsFolder(), "/docs");
    EXPECT_EQ(LoginName(), "dobb");
  }
  {
    EnvScope home("HOME", "/home/dobb");
    EnvScope data("XDG_DATA_HOME", nullptr);
    // An empty variable is treated like one that is not set, and the folder falls back to one
    // below HOME.
    EnvScope docs("XDG_DOCUMENTS_DIR", "");
    EnvScope user("USER", nullptr);
    EXPECT_EQ(AppSupportFolder(), "/home/dobb/.local/share");
    EXPECT_EQ(DocumentsFolder(), "/home/dobb/Documents");
    EXPECT_EQ(LoginName(), "");
  }
  {
    // A relative folder is not taken; it would depend on the current folder.
    EnvScope home("HOME", "/home/dobb");
    EnvScope data("XDG_DATA_HOME", "rel/data");
    EXPECT_EQ(AppSupportFolder(), "/home/dobb/.local/share");
  }
}
