// One instance per window: the registry loads a window once (running its Form_Load),
// shows, hides and unloads it, and forgets it when it is closed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include <QObject>
#include <QWidget>

namespace zr {

// A window the registry manages.
class Form {
public:
    virtual ~Form() = default;
    virtual QWidget& widget() = 0;
    // Runs once per loading, right after the window is created.
    virtual void Form_Load() {}
    // Runs when the window is unloaded by the program.
    virtual void Form_Unload() {}
};

class FormRegistry {
public:
    FormRegistry();
    ~FormRegistry();
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;

    // How a window of type F is made; F derives from QWidget and Form.
    template <class F>
    void add(std::function<F*()> make)
    {
        factories_[typeid(F)] = [make]() -> Form* { return make(); };
    }

    // Creates the window and runs its Form_Load if it is not loaded; never shows it.
    template <class F>
    F& load()
    {
        return static_cast<F&>(load(typeid(F)));
    }
    template <class F>
    F& show()
    {
        F& f = load<F>();
        showForm(f);
        return f;
    }
    template <class F>
    void hide()
    {
        if (F* f = find<F>())
            hideForm(*f);
    }
    template <class F>
    void unload()
    {
        unload(typeid(F));
    }
    template <class F>
    F* find() const
    {
        return static_cast<F*>(find(typeid(F)));
    }
    template <class F>
    bool isLoaded() const
    {
        return find(typeid(F)) != nullptr;
    }
    template <class F>
    bool isVisible() const
    {
        F* f = find<F>();
        return f && f->widget().isVisible();
    }

    // Unloads every window (program end).
    void unloadAll();

private:
    Form& load(std::type_index type);
    Form* find(std::type_index type) const;
    void unload(std::type_index type);
    static void showForm(Form& form);
    static void hideForm(Form& form);

    std::map<std::type_index, std::function<Form*()>> factories_;
    struct Loaded {
        Form* form;
        QWidget* widget;  // kept apart: the destroyed signal comes after the Form part is gone
    };
    std::map<std::type_index, Loaded> loaded_;
    std::unique_ptr<QObject> context_;  // receiver of the windows' destroyed signals
};

}  // namespace zr
