/*
 * Keeps at most one live window per type: load builds it with the factory given to add, has it
 * deleted on close, records form and widget, and runs Form_Load; the widget's destroyed signal
 * drops the entry so the next load builds afresh. unload runs Form_Unload, hides the window,
 * defers its deletion and tells the Application, as hideForm does.
 */
#include "platform/qt/form_registry.h"

#include <stdexcept>
#include <vector>

#include "platform/qt/application.h"

namespace zr {

FormRegistry::FormRegistry() : context_(std::make_unique<QObject>()) {}

FormRegistry::~FormRegistry()
{
    // Resetting context_ disconnects the destroyed handlers, so deleting the widgets below cannot
    // erase from loaded_ during this loop.
    context_.reset();  // no more destroyed notifications
    for (auto& [type, entry] : loaded_)
        delete entry.widget;
}

Form& FormRegistry::load(std::type_index type)
{
    if (Form* existing = find(type))
        return *existing;
    auto factory = factories_.find(type);
    if (factory == factories_.end())
        throw std::logic_error(std::string("no window registered for ") + type.name());
    Form* form = factory->second();
    QWidget* widget = &form->widget();
    widget->setAttribute(Qt::WA_DeleteOnClose);
    loaded_[type] = {form, widget};
    // A window the user closes is unloaded; a new load makes a fresh one.
    QObject::connect(widget, &QObject::destroyed, context_.get(), [this, type, widget](QObject*) {
        auto it = loaded_.find(type);
        // The widget check stops a late signal from an unloaded window, deleted later, from
        // removing a newer window of the same type.
        if (it != loaded_.end() && it->second.widget == widget)
            loaded_.erase(it);
    });
    form->Form_Load();
    return *form;
}

Form* FormRegistry::find(std::type_index type) const
{
    auto it = loaded_.find(type);
    return it == loaded_.end() ? nullptr : it->second.form;
}

void FormRegistry::unload(std::type_index type)
{
    auto it = loaded_.find(type);
    if (it == loaded_.end())
        return;
    Loaded entry = it->second;
    loaded_.erase(it);
    entry.form->Form_Unload();
    entry.widget->hide();
    entry.widget->deleteLater();  // it may be unloading itself from one of its own handlers
    if (Application* app = Application::instance())
        app->windowHidden();
}

void FormRegistry::unloadAll()
{
    // The types are gathered first, as unload erases from loaded_.
    std::vector<std::type_index> types;
    for (auto& [type, entry] : loaded_)
        types.push_back(type);
    for (auto type : types)
        unload(type);
}

void FormRegistry::hideForm(Form& form)
{
    form.widget().hide();
    if (Application* app = Application::instance())
        app->windowHidden();
}

void FormRegistry::showForm(Form& form)
{
    QWidget& widget = form.widget();
    widget.show();
    widget.raise();
    widget.activateWindow();
}

}  // namespace zr
