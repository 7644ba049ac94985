/*
 * Answers permission requests from a one-word file and shows a dialog only when that file gives no
 * usable answer. Request asks Status first; if nothing is decided, it queues the callback and
 * opens the dialog, unless one is already waiting. The dialog's answer is written to the file and
 * then given to all queued callbacks. Nothing is cached in memory, so the file decides at each
 * call.
 */
#include "platform/services/SandboxPhotoPermission.h"

#include <fstream>
#include <string>
#include <system_error>

#include "BuildInfo.h"
#include "platform/io/DataFile.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"

namespace ds {
namespace fs = std::filesystem;
namespace {

// These words are the file format: StoreAnswer writes them and Status compares against them, so
// changing one makes existing answers unreadable and the player is asked again.
constexpr const char* kGranted = "granted";
constexpr const char* kDenied = "denied";

// Written to a temporary name and renamed, so a crash never leaves half an answer behind.
void StoreAnswer(const fs::path& file, bool allowed) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::string why;
    // A failed save is only logged. The waiting callbacks still get the answer, but a later Status
    // may not find it.
    if (!WriteDataFile(file, std::string(allowed ? kGranted : kDenied) + "\n", &why))
        Log::Error("photo permission: cannot save {}: {}", file.string(), why);
}

}  // namespace

SandboxPhotoPermission::SandboxPhotoPermission(fs::path file,
                                               std::shared_ptr<SystemDialogPresenter> presenter)
    : file_(std::move(file)), presenter_(std::move(presenter)) {}

fs::path SandboxPhotoPermission::File() const {
    return file_.empty() ? Paths::DataDir() / "photo_permission" : file_;
}

PhotoPermissionStatus SandboxPhotoPermission::Status() const {
    fs::path file = File();
    std::string text, why;
    DataFileStatus read = ReadDataFile(file, text, &why, 64);
    // Normal before the first answer, so unlike the cases below it is not logged.
    if (read == DataFileStatus::Missing) return PhotoPermissionStatus::NotDetermined;
    if (read == DataFileStatus::Refused) {
        Log::Error("photo permission: {} is not read ({}), asking again", file.string(), why);
        return PhotoPermissionStatus::NotDetermined;
    }
    // Takes the text up to the first whitespace, so "granted\n" gives "granted"; without
    // whitespace the whole text is the word.
    std::string word = text.substr(0, text.find_first_of(" \t\r\n"));
    if (word == kGranted) return PhotoPermissionStatus::Granted;
    if (word == kDenied) return PhotoPermissionStatus::Denied;
    Log::Error("photo permission: {} holds '{}', asking again", file.string(), Log::Shown(word));
    return PhotoPermissionStatus::NotDetermined;
}

void SandboxPhotoPermission::Request(Done done) {
    PhotoPermissionStatus status = Status();
    if (status != PhotoPermissionStatus::NotDetermined) {
        if (done) done(status);
        return;
    }
    // An empty callback is queued as well, because the length of this list is what tells whether a
    // dialog is open.
    waiting_->callbacks.push_back(std::move(done));
    // The first request makes the size 1 and goes on to the dialog; a second one makes it 2 and
    // just waits. The answer empties the list, so the next undecided request can ask again.
    if (waiting_->callbacks.size() > 1) return;  // the dialog is already up

    std::shared_ptr<SystemDialogPresenter> presenter =
        presenter_ ? presenter_ : SystemDialogPresenter::Current();
    std::string title =
        std::string("\u201C") + build::kProductName + "\u201D Would Like to Add to Your Photos";
    // The lambda captures the file path and the shared list instead of `this`, so it does not
    // depend on the object's lifetime. The path is resolved now, when the question is asked.
    presenter->AskPermission(title, "Your pictures will be saved to your photo library.", "Allow",
                             "Don't Allow", [file = File(), waiting = waiting_](bool allowed) {
                                 // Saved before the callbacks run, so one that calls Status reads
                                 // the new answer.
                                 StoreAnswer(file, allowed);
                                 // Swapped out first: a callback may start a new request on the
                                 // same object.
                                 std::vector<Done> callbacks;
                                 callbacks.swap(waiting->callbacks);
                                 // Taken from the dialog and not read back from the file, so it is
                                 // right even when saving failed.
                                 PhotoPermissionStatus answer = allowed
                                                                    ? PhotoPermissionStatus::Granted
                                                                    : PhotoPermissionStatus::Denied;
                                 for (Done& callback : callbacks) {
                                     if (callback) callback(answer);
                                 }
                             });
}

}  // namespace ds
