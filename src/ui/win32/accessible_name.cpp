/*
 * Gives a window control its own name, description and role towards assistive technology by
 * putting a window procedure in front of the control's own. NameForAccessibility stores the label
 * and the replaced procedure under a window property, and LabelledProcedure looks them up there on
 * every message. When a client asks for the control's accessible object, the procedure wraps the
 * system's standard object in a LabelledAccessible, which answers from the label where it can and
 * forwards the rest. The stored label lives until the control's WM_NCDESTROY, while each wrapper
 * holds its own copy and may outlast it.
 */
#include "ui/win32/accessible_name.h"

#include <oleacc.h>

#include <atomic>
#include <memory>
#include <utility>

namespace kolvari::win32 {
namespace {

// Converts from the ANSI code page in two passes, first for the size and then for the text. The
// length is passed explicitly, so the size excludes a terminator, which SysAllocStringLen adds
// itself. Empty text gives an empty string; null means that the allocation failed. The caller owns
// the result.
BSTR WideString(const std::string& text) {
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR wide = ::SysAllocStringLen(nullptr, static_cast<UINT>(size));
    if (wide != nullptr && size > 0) {
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide, size);
    }
    return wide;
}

// Tests vt first, because lVal holds a meaningful value only in a VT_I4 variant.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object for the control, with the label's name, description
// and role for the control itself; its parts and everything else as the
// system answers.
class LabelledAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `standard` without an AddRef; the destructor gives it
    // back.
    LabelledAccessible(IAccessible* standard, const AccessibleLabel& label) : standard_(standard), label_(label) {}
    ~LabelledAccessible() { standard_->Release(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // Other interfaces are refused, not passed to standard_: its pointer would lead the client
        // to the system's object, past the label.
        if (id == IID_IUnknown || id == IID_IDispatch || id == kAccessibleInterfaceId) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the member is gone after the delete.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible: the label's texts and role for the control itself.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // An empty name counts as not set, so the system's own name for the control still comes
        // through.
        if (!IsSelf(child) || label_.name.empty()) {
            return standard_->get_accName(child, name);
        }
        return Answer(label_.name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!IsSelf(child) || label_.description.empty()) {
            return standard_->get_accDescription(child, description);
        }
        return Answer(label_.description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Role 0 means that the label sets none.
        if (!IsSelf(child) || label_.role == 0) {
            return standard_->get_accRole(child, role);
        }
        if (role == nullptr) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        role->lVal = label_.role;
        return S_OK;
    }

    // The rest as the system's object answers.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    // A part with an object of its own is handed out as the system made it, without this wrapper.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Hands the client a new string, which the client must free.
    static HRESULT Answer(const std::string& text, BSTR* out) {
        if (out == nullptr) {
            return E_INVALIDARG;
        }
        *out = WideString(text);
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // Starts at 1 for the creator, who must call Release once; the object deletes itself at 0.
    std::atomic<ULONG> references_ {1};
    IAccessible* standard_;
    AccessibleLabel label_;
};

// The control's label and its own window procedure, kept with it.
struct Labelled {
    AccessibleLabel label;
    // The procedure that was replaced: messages go on to it, and it is put back at the end.
    WNDPROC own = nullptr;
};
constexpr const char* kLabelProperty = "KolvariAccessibleLabel";

LRESULT CALLBACK LabelledProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* labelled = static_cast<Labelled*>(::GetPropA(control, kLabelProperty));
    if (labelled == nullptr) {
        // Without the property the control's own procedure is unknown, so the system's default
        // handles the message.
        return ::DefWindowProcA(control, message, wParam, lParam);
    }
    // Copied out because `labelled` may be deleted below, before the last call needs it.
    const WNDPROC own = labelled->own;
    // Both sides are cut to 32 bits because the id is negative: OBJID_CLIENT is -4, and a 64-bit
    // lParam may carry it as 0x00000000FFFFFFFC or sign-extended. Either way the cast yields -4.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(::CreateStdAccessibleObject(control, OBJID_CLIENT, kAccessibleInterfaceId,
                                                  reinterpret_cast<void**>(&standard))) &&
            standard != nullptr) {
            auto* object = new LabelledAccessible(standard, labelled->label);
            const LRESULT answer = ::LresultFromObject(kAccessibleInterfaceId, wParam, object);
            // Drops the creator's reference. After a successful hand-over the references taken for
            // the client keep the object alive; after a failure this deletes it, and `standard` is
            // released with it.
            object->Release();
            if (answer >= 0) {
                return answer;
            }
            // Not handed over (COM not running): the control answers alone.
        }
    }
    // The last message a window receives. The procedure is put back and the property removed
    // before the delete, so nothing can reach the freed label; the message itself still goes to
    // `own` below.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        ::RemovePropA(control, kLabelProperty);
        delete labelled;
    }
    // Goes through CallWindowProcA because the value SetWindowLongPtrA returned may be a handle
    // instead of a callable address.
    return ::CallWindowProcA(own, control, message, wParam, lParam);
}

}  // namespace

// Attaches the label for the rest of the control's life. A second call changes nothing: replacing
// the procedure again would store LabelledProcedure as its own predecessor, and it would call
// itself without end.
void NameForAccessibility(HWND control, AccessibleLabel label) {
    if (::GetPropA(control, kLabelProperty) != nullptr) {
        return;  // named once
    }
    auto owned = std::make_unique<Labelled>();
    owned->label = std::move(label);
    // The property comes before the procedure, which needs it from its first message on. If it
    // can't be set, `owned` frees the label and the control stays as it was.
    if (!::SetPropA(control, kLabelProperty, owned.get())) {
        return;
    }
    owned->own = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LabelledProcedure)));
    // From here the window property holds the only pointer, and WM_NCDESTROY deletes it.
    owned.release();
}

}  // namespace kolvari::win32
