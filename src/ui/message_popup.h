#pragma once

#include <string>

#include "core/engine.h"

/// The line of a message popup.
class uimessage : public Component {
public:
    std::string text;

    void setMessage(const std::string& message);
};

/// Fades a popup's canvas group in, and closes the popup once it has faded out.
class uipromoteIAP : public Component {
public:
    /// In seconds.
    float fadeTime = 0.5f;

    void onStart() override;

    void FadeIn() { FadeIn(fadeTime); }
    void FadeIn(float newFadeTime);
    void FadeOut() { FadeOut(fadeTime); }
    void FadeOut(float newFadeTime) { FadeIn(-newFadeTime); }
    void close() { FadeOut(); }
    /// A negative time fades out.
    Routine FadeSequence(float fadingOutTime);
};
