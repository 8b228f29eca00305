#pragma once

#include "core/engine.h"

/// Points to where the next enemies wait, once there has been nobody to fight for a moment.
class WayOnSign : public Component {
public:
    Ref<Object> left, right;

    void onStep() override;

private:
    int calmSteps_ = 0;
};
