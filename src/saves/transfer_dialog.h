#pragma once

#include <string>

#include "core/engine.h"

/// Both dialogs of the record transfer: "uiTransferSave" uploads the record and shows its id and code,
/// "uiTransferLoad" takes an id and a code and replaces the record with the one they name.
class uiTransfer : public Component {
public:
    /// The dialog's role: its template's name.
    std::string myname;
    std::string protocol = "https";
    std::string host;

    /// What this device's uploaded record is stored under. The code is a secret: it is never logged.
    static inline std::string savecode;
    static inline int id = -1;

    void onStart() override;
    void onFrame() override;

    void btnRetrieveRecord();
    void quit();
    /// Begins typing into a field, for those without a pointer.
    void edit(const std::string& field);
    /// As typing begins, takes away an error text that stands in the field.
    void clearComplaint();
    static std::string getRecordString();

private:
    // After a network or HTTP error each repeats its request, until an answer comes or the dialog is closed.
    Routine SubmitRecord();
    Routine SubmitRecordUpdate();
    Routine RetrieveRecord();

    std::string address(const std::string& request) const;
    void handleRetrieval(const std::string& replyText);
    std::string fieldText(std::string_view field) const;
    void setFieldText(std::string_view field, const std::string& text);
    void close();

    bool isRetrieving = false;
};
