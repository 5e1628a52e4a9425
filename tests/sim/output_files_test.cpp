// Writing output files without following links or leaving half a file, the clean-up of an earlier
// run's files, and the check of the files the loader opens by name.
#include "loadable_file.h"
#include "output_files.h"
#include "safe_write.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A path that cannot be opened reads as an empty string, just like an empty file, so tests that
// care about the difference also ask KindAt.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opening this way truncates and follows links, so tests call it only on paths where they have
// planted no link. The file is closed when out goes out of scope, before the caller goes on.
void Put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// "file", "link", "folder", "fifo" or "none": what is at path, links not followed.
std::string KindAt(const std::string& path) {
    struct stat st;
    // Any failure of lstat counts as "none". A link to nowhere is still "link", because lstat
    // looks at the link itself.
    if (lstat(path.c_str(), &st) != 0) return "none";
    if (S_ISLNK(st.st_mode)) return "link";
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    return S_ISREG(st.st_mode) ? "file" : "other";
}

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    // readdir gives names in no set order; sorting lets tests compare whole lists. A name with a
    // leading dot sorts before letters, so temporaries come first.
    std::sort(names.begin(), names.end());
    return names;
}

// The mask can only be read by setting it, so it is 0 for a moment and then put back. It belongs
// to the whole process: nothing else may create files between the two calls.
mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Gives each test a fresh out folder to write in and an outside folder that must stay untouched.
// The file outside/victim is the target for planted links: if its bytes change, something wrote
// through a link.
class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        root_ = folder_.path().string();
        out_ = root_ + "/out";
        outside_ = root_ + "/outside";
        folder_.MakeFolder("out");
        folder_.MakeFolder("outside");
        Put(outside_ + "/victim", "victim");
    }
    // The write limit outlives a test, so it is lifted here even when a failed ASSERT leaves the
    // test early; otherwise later tests would fail with a full disk.
    void TearDown() override { FailWritesPastForTesting(-1, 0); }

    rider_test::TempFolder folder_;
    std::string root_, out_, outside_;
};

const std::string NEW_BYTES(3000, 'n');   // larger than one write of the tests that cut writes short

// What the folder holds before a file is written to out/cues.wav, and what must hold after.
TEST_F(OutputFiles, AFileIsWholeUnderItsNameOrNotThere) {
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ needs that. A failure in it leaves only the lambda, and
        // the case still runs on.
        std::function<void()> before;
        long long failPast;      // bytes after which writes fail with ENOSPC; < 0: never
        bool written;
        const char* finalKind;   // at out/cues.wav afterwards
        std::vector<std::string> names;   // the folder afterwards: no temporary is left
        const char* message;     // in the error of a file not written
    };
    // The form is a dot, the final name, ".part-", the process id and a number: process 4242 gives
    // ".cues.wav.part-4242-0". A link planted there must be neither written through nor removed,
    // so that case expects it beside the finished cues.wav.
    const std::string temporary0 = ".cues.wav.part-" + std::to_string(getpid()) + "-0";
    const Case cases[] = {
        {"nothing there", [] {}, -1, true, "file", {"cues.wav"}, ""},
        {"an earlier file", [this] { Put(out_ + "/cues.wav", "old"); }, -1, true, "file",
         {"cues.wav"}, ""},
        {"a link to a file outside",
         [this] { ASSERT_EQ(symlink((outside_ + "/victim").c_str(), (out_ + "/cues.wav").c_str()), 0); },
         -1, true, "file", {"cues.wav"}, ""},
        {"a link to where nothing is",
         [this] { ASSERT_EQ(symlink((outside_ + "/new").c_str(), (out_ + "/cues.wav").c_str()), 0); },
         -1, true, "file", {"cues.wav"}, ""},
        {"a link at the first temporary name",
         [&] { ASSERT_EQ(symlink((outside_ + "/victim").c_str(), (out_ + "/" + temporary0).c_str()), 0); },
         -1, true, "file", {temporary0, "cues.wav"}, ""},
        {"a folder at the final name", [this] { ASSERT_EQ(mkdir((out_ + "/cues.wav").c_str(), 0755), 0); },
         -1, false, "folder", {"cues.wav"}, "Is a directory"},
        {"a full disk at the first write", [] {}, 0, false, "none", {}, "No space left on device"},
        {"a short write, then a full disk", [] {}, 1000, false, "none", {}, "No space left on device"},
        {"a full disk over an earlier file", [this] { Put(out_ + "/cues.wav", "old"); }, 1000, false,
         "file", {"cues.wav"}, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases leave files, links or a folder behind, so each starts with an empty folder. rm -rf
        // removes a link as such and does not reach the outside folder.
        std::system(("rm -rf " + out_ + " && mkdir " + out_).c_str());
        c.before();
        // Set after before() and lifted straight after the write, so that only the write under
        // test can fail. With 1000, the 3000 bytes of NEW_BYTES are cut after the first 1000.
        FailWritesPastForTesting(c.failPast, ENOSPC);
        std::string error;
        const bool written = WriteFileSafely(
            out_ + "/cues.wav", [](SafeFile* f) { return f->Write(NEW_BYTES.data(), NEW_BYTES.size()); }, &error);
        FailWritesPastForTesting(-1, 0);
        EXPECT_EQ(written, c.written) << error;
        EXPECT_EQ(KindAt(out_ + "/cues.wav"), c.finalKind);
        EXPECT_EQ(Names(out_), c.names);
        EXPECT_EQ(Read(outside_ + "/victim"), "victim") << "what a link points to is never written";
        // Opening a dangling link with create would make its target, so outside/new must still be
        // absent after that case.
        EXPECT_EQ(KindAt(outside_ + "/new"), "none");
        if (c.written) {
            EXPECT_EQ(Read(out_ + "/cues.wav"), NEW_BYTES);
            struct stat st;
            ASSERT_EQ(stat((out_ + "/cues.wav").c_str(), &st), 0);
            // The finished file has the mode of an ordinary new file: a umask of 022 gives 0644,
            // 077 gives 0600. A temporary kept at a private 0600 would fail here under 022.
            EXPECT_EQ(st.st_mode & 0777, 0644u & ~CurrentUmask());
        } else {
            EXPECT_EQ(error, out_ + "/cues.wav was not written: " + c.message);
            // A failed case that still ends with a file is the one with an earlier file: its old
            // bytes must survive whole.
            if (std::string(c.finalKind) == "file") {
                EXPECT_EQ(Read(out_ + "/cues.wav"), "old");
            }
        }
    }
}

// A writer that opens its file by name (as the sound add-on does) reaches the temporary itself, and
// its own message names the final file.
TEST_F(OutputFiles, AWriterThatOpensByNameWritesTheTemporary) {
    // If the writer were handed the final name, its fopen would truncate outside/victim through
    // this link.
    ASSERT_EQ(symlink((outside_ + "/victim").c_str(), (out_ + "/cues.wav").c_str()), 0);
    std::string error;
    auto fopenWriter = [](const std::string& path, std::string*) {
        FILE* f = std::fopen(path.c_str(), "wb");   // truncates, follows links: as a library's writer does
        if (!f) return false;
        std::fputs("mix", f);
        // fputs may only fill the buffer, so a failed write can first show at fclose; its result
        // has to count.
        return std::fclose(f) == 0;
    };
    ASSERT_TRUE(WriteByNameSafely(out_ + "/cues.wav", fopenWriter, &error)) << error;
    EXPECT_EQ(KindAt(out_ + "/cues.wav"), "file");
    EXPECT_EQ(Read(out_ + "/cues.wav"), "mix");
    EXPECT_EQ(Read(outside_ + "/victim"), "victim");
    EXPECT_EQ(Names(out_), std::vector<std::string>{"cues.wav"});

    // Leaves a partial file and a message that starts with the temporary's path. The caller has to
    // remove the file, drop that path, name the final file instead and add the text of errno.
    auto failingWriter = [](const std::string& path, std::string* why) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f) std::fputs("half a mi", f), std::fclose(f);
        *why = path + ": could not be written";
        // Set last, since fclose and building the message may change errno.
        errno = ENOSPC;
        return false;
    };
    EXPECT_FALSE(WriteByNameSafely(out_ + "/second.wav", failingWriter, &error));
    EXPECT_EQ(error, out_ + "/second.wav was not written: could not be written (No space left on device)");
    EXPECT_EQ(Names(out_), std::vector<std::string>{"cues.wav"});
}

TEST_F(OutputFiles, TemporaryNamesAreKnownForWhatTheyWouldBecome) {
    std::string finalName;
    const std::string temporary = TemporaryNameFor(out_ + "/frame-001-t0000.000-A-opened.png", 3);
    // The temporary sits in the folder of its final file, so both are on one file system, where a
    // rename can replace the name in one step.
    EXPECT_EQ(temporary.substr(0, out_.size() + 1), out_ + "/");
    ASSERT_TRUE(IsTemporaryName(temporary.substr(out_.size() + 1), &finalName));
    EXPECT_EQ(finalName, "frame-001-t0000.000-A-opened.png");
    // Each name breaks the form in one place: no suffix, no numbers, one number only, a letter for
    // the process id, no leading dot, or no final name before ".part-".
    const char* others[] = {"cues.wav", ".cues.wav", ".cues.wav.part-", ".cues.wav.part-12", ".cues.wav.part-x-1",
                            "cues.wav.part-1-2", ".part-1-2"};
    for (const char* name : others) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsTemporaryName(name, &finalName));
    }
}

// The clean-up removes rider-sim's own names only, a link with such a name as the link itself.
TEST_F(OutputFiles, TheCleanUpNeverReachesThroughALink) {
    const std::string frame = "frame-001-t0000.000-A-opened.png";
    Put(out_ + "/" + frame, "old");
    Put(outside_ + "/cues.wav", "theirs");
    Put(outside_ + "/contact-sheet.png", "theirs");
    ASSERT_EQ(symlink((outside_ + "/cues.wav").c_str(), (out_ + "/cues.wav").c_str()), 0);
    // A link to a folder under a frame's name: deleting through it would empty the outside folder,
    // so only the link may go.
    ASSERT_EQ(symlink(outside_.c_str(), (out_ + "/frame-002-t0001.000-A-end.png").c_str()), 0);
    // A folder under one of the run's own names stays with its contents, and removed.sheet stays
    // false.
    ASSERT_EQ(mkdir((out_ + "/contact-sheet.png").c_str(), 0755), 0);
    Put(out_ + "/contact-sheet.png/inside", "kept");
    // The process id is not this one's; the temporary goes because the name it would become is a
    // frame's. ".notes.part-1-0" has the same form but would become "notes", so it stays.
    Put(out_ + "/." + frame + ".part-99999-0", "left by a run that was killed");
    Put(out_ + "/.notes.part-1-0", "not ours");
    Put(out_ + "/notes.txt", "mine");
    RemovedOutput removed;
    std::string error;
    ASSERT_TRUE(RemoveEarlierOutput(out_, &removed, &error)) << error;
    EXPECT_EQ(Names(out_), (std::vector<std::string>{".notes.part-1-0", "contact-sheet.png", "notes.txt"}));
    EXPECT_EQ(Read(out_ + "/contact-sheet.png/inside"), "kept");
    EXPECT_EQ(Read(outside_ + "/cues.wav"), "theirs");
    EXPECT_EQ(Names(outside_), (std::vector<std::string>{"contact-sheet.png", "cues.wav", "victim"}));
    // Counts the plain frame and the link named as one; the removed temporary is not counted.
    EXPECT_EQ(removed.frames, 2);
    EXPECT_TRUE(removed.wav);
    EXPECT_FALSE(removed.sheet);
}

TEST_F(OutputFiles, AnEmptyOutputFolderIsRefused) {
    // The result is the text of the problem, and an empty text means that the folder can be used.
    EXPECT_NE(OutputFolderProblem(""), "");
    EXPECT_EQ(OutputFolderProblem("."), "");
    EXPECT_EQ(OutputFolderProblem(out_), "");
}

// Only a regular file goes to the loader: a FIFO would block its open for ever.
TEST_F(OutputFiles, OnlyRegularFilesAreLoadable) {
    ASSERT_EQ(mkfifo((root_ + "/fifo").c_str(), 0600), 0);
    // Unlike KindAt, the check follows links, as opening the path would: a link to a FIFO is
    // reported as a FIFO.
    ASSERT_EQ(symlink((root_ + "/fifo").c_str(), (root_ + "/link-to-fifo").c_str()), 0);
    // An empty file is enough, because the check looks at the kind of file and not at its
    // contents.
    Put(root_ + "/module.so", "");
    struct Case {
        std::string path;
        const char* kind;   // "" when loadable
    } const cases[] = {
        {root_ + "/fifo", "a FIFO (named pipe)"},
        {root_ + "/link-to-fifo", "a FIFO (named pipe)"},
        {out_, "a folder"},
        {"/dev/null", "a device"},
        {root_ + "/module.so", ""},
        {root_ + "/missing.so", ""},   // the loader says that it is missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IrregularFileKind(c.path), c.kind);
        std::string why;
        EXPECT_EQ(LoadableFile(c.path, "a module file", &why), *c.kind == '\0');
        if (*c.kind != '\0') {
            // The noun passed in ends the message, as in "/dev/null is a device, not a module
            // file".
            EXPECT_EQ(why, c.path + " is " + c.kind + ", not a module file");
        }
    }
}

}  // namespace
