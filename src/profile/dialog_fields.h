#pragma once
// The class-level fields of the two dialogs: the parameters an opener sets just before it
// instantiates "SubMenus/AlertDialog" or "SubMenus/CoinsAlertDialog", and the confirm dialog's
// answer events. They keep their last values for the whole run, like every shared field.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

// AlertDialogManager.OnClickEvent: any number of handlers, run in subscription order. Each
// handler belongs to a component; a component removes its own handlers, and a handler whose
// component is gone is skipped, so an answer never reaches a destroyed screen.
class OnClickEvent {
public:
    using Handler = std::function<void()>;

    void subscribe(engine::Component& owner, Handler handler);
    // Removes every handler `owner` subscribed.
    void unsubscribe(const engine::Component& owner);
    void clear() { handlers_.clear(); }
    // Runs the handlers subscribed when it was called; handlers may (un)subscribe meanwhile.
    void invoke();

    bool isSubscribed(const engine::Component& owner) const;
    int size() const { return static_cast<int>(handlers_.size()); }

private:
    struct Entry {
        engine::Handle owner;
        engine::Ref<engine::Component> alive;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

// AlertDialogManager's statics.
struct AlertDialogFields {
    std::string descriptionText;
    bool enableCloseButton = false;
    int prizeValue = 0;
    int coinValue = 0;  // carried along, shown nowhere
    OnClickEvent AlertDialogConfirmButtonClicked;
    OnClickEvent AlertDialogCancelButtonClicked;
};

// CoinsAlertMenuListener's statics.
struct CoinsAlertFields {
    std::string itemName;
    int itemCost = 0;
};
