// Scriptable photo library for tests: keeps what was saved and answers when the test says.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/services/PhotoLibrary.h"

namespace ds {

class FakePhotoLibrary : public PhotoLibrary {
  public:
    struct Save {
        std::string fileName;
        std::vector<uint8_t> png;  // SavePng calls
        ImageRGBA image;           // SaveImage calls
        bool fromImage = false;
    };

    // Both record the save; they answer at once with `autoOk` (path "<fileName>") when
    // `autoAnswer` is set, else wait for Finish.
    void SavePng(const std::vector<uint8_t>& png, const std::string& fileName, Done done) override;
    void SaveImage(const ImageRGBA& image, const std::string& fileName, Done done) override;
    // Answers the oldest waiting save; false when none is waiting.
    bool Finish(bool ok, const std::string& path);
    size_t PendingCount() const { return pending_.size(); }

    std::vector<Save> saves;  // every call, oldest first
    bool autoAnswer = false;
    bool autoOk = true;

  private:
    void Answer(const std::string& fileName, Done done);

    std::deque<Done> pending_;
};

}  // namespace ds
