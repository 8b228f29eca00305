#include "app/registration.h"
#include "ui/ui_canvases.h"

void registerMenus() {}

void UICanvases::onStart() {
    Instance = this;
}
