/*
 * Ties the names of the online menu, the canvas buttons and the transfer dialog to the C++ methods
 * that answer them. The string is what an asset calls by, and the compiler checks only the pointer
 * beside it. A member can therefore be renamed in C++ alone, as long as its string here stays
 * unchanged.
 */
#include "app/registration.h"
#include "online/tandor_menu.h"
#include "platform/registry.h"
#include "saves/transfer_dialog.h"
#include "ui/ui_canvases.h"

void registerOnline() {
    engine::registerComponent<TandorMenu>("TandorMenu").method("rename", &TandorMenu::rename);

    engine::registerComponent<UICanvases>("UICanvases")
        .method("btnTandorNewGame", &UICanvases::btnTandorNewGame)
        .method("btnTandorBack", &UICanvases::btnTandorBack)
        .method("btnTandorUS", &UICanvases::btnTandorUS)
        .method("btnTandorHK", &UICanvases::btnTandorHK)
        .method("btnTandorJP", &UICanvases::btnTandorJP)
        .method("btnTandorUK", &UICanvases::btnTandorUK)
        .method("btnTandorRename", &UICanvases::btnTandorRename)
        .method("btnTandorRenameComplete", &UICanvases::btnTandorRenameComplete);

    engine::registerComponent<uiTransfer>("uiTransfer")
        .method("btnRetrieveRecord", &uiTransfer::btnRetrieveRecord)
        .method("edit", &uiTransfer::edit)
        .method("clearComplaint", &uiTransfer::clearComplaint)
        .method("quit", &uiTransfer::quit);
}
