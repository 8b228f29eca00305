#pragma once

#include <chrono>
#include <string_view>

#include "platform/scene.h"

namespace engine {

/// As the picture declares it. Builds nothing.
Vec2 pictureSize(std::string_view name);

/// Builds the template that a picture declares it `needs` a few lines at a time, as prepareTemplate does, so that the
/// picture's own loan takes little time. True once it is whole, or when there is none. What this builds is lent, and
/// goes back with returnLentTemplates unless the game asks for any of it meanwhile.
bool preparePicture(std::string_view name, std::chrono::microseconds budget);
void returnLentTemplates();

/// A picture's scene for as long as it takes to draw it. Whatever had to be built for it goes with the loan, since a
/// thumbnail holds a whole map; so the game must not run meanwhile, or it might come to refer to those templates.
class PictureLoan {
public:
    explicit PictureLoan(std::string_view name);
    PictureLoan(const PictureLoan&) = delete;
    ~PictureLoan();

    /// Null when no picture has that name.
    const Object* scene() const { return scene_; }

private:
    static const Object* lend(std::string_view name);

    const unsigned firstBuild_;
    const Object* const scene_;
};

}  // namespace engine
