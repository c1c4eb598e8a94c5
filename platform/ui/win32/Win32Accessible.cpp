/*
 * Answers a screen reader's request for a radio button's accessible object, so that the button
 * reports its role and a description of its own. The entry point at the end converts the
 * description, asks the system for its standard object and wraps that in a COM object, which goes
 * back as the message's result. The wrapper answers the two questions about the button itself and
 * passes other calls on to the standard object. Its life is ruled by its reference count, and the
 * standard object is let go when the wrapper is destroyed.
 */
#include "Win32Accessible.h"

#include <oleacc.h>

#include <climits>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform::win32 {
namespace {

// Converts from the system's ANSI code page. The length goes to Windows as an int, so a longer
// text throws before the cast could cut it.
std::wstring wideOf(const Text& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw std::length_error("wideOf");
    // One wide character per byte is room enough, since no character takes more UTF-16 units than
    // it has bytes.
    std::wstring wide(text.size(), L'\0');
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                             wide.data(), static_cast<int>(wide.size()));
    // Cuts the buffer to what was written: a two-byte character gets room for 2 and fills 1. A
    // failed conversion returns 0 and gives an empty string, as does an empty text.
    wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return wide;
}

// The type is tested first because lVal shares its storage with the variant's other members.
bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's object, with the description and the role of the button itself answered here:
// the system's object for a button's client area is a plain client area where Windows' own
// proxies are missing (under Wine), and names no description anywhere.
class DescribedRadioButton final : public IAccessible {
  public:
    // Takes over the caller's reference to the system's object without adding one, so the caller
    // must not release it afterwards.
    DescribedRadioButton(IAccessible* standard, std::wstring description)
        : standard_(standard), description_(std::move(description)) {}
    // A copy would release the same single reference a second time.
    DescribedRadioButton(const DescribedRadioButton&) = delete;
    DescribedRadioButton& operator=(const DescribedRadioButton&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        // All three ids get the same pointer, as IAccessible derives from IDispatch and that from
        // IUnknown. COM tells objects apart by their IUnknown pointer, so it must stay the same
        // for the object's whole life.
        if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        // Other interfaces are refused, not asked of the system's object: a pointer from there
        // would lead the client past this wrapper.
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ::InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is taken from the decrement's own result: another thread may change the member
        // straight after, and once the object is deleted it can't be read.
        const ULONG left = ::InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

    // The caller gets a copy of its own to free. An empty description still yields an allocated,
    // empty string and S_OK, so null here means that memory ran out.
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!isSelf(child)) return standard_->get_accDescription(child, description);
        if (description == nullptr) return E_INVALIDARG;
        *description =
            ::SysAllocStringLen(description_.data(), static_cast<UINT>(description_.size()));
        return *description != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child)) return standard_->get_accRole(child, role);
        if (role == nullptr) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_RADIOBUTTON;
        return S_OK;
    }

    // everything else as the system's object has it
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception,
                                 argumentError);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return standard_->get_accName(child, name);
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
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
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
    // Private, so that the object can't live on the stack or be deleted from outside; it ends
    // through Release.
    ~DescribedRadioButton() { standard_->Release(); }

    IAccessible* standard_;
    std::wstring description_;
    // Starts at 1 for the creator. If a client adds one, the count is 2, the creator's release
    // leaves 1, and the client's last release deletes the object.
    LONG references_ = 1;
};

}  // namespace

// Returns 0 when it has no object to give. The object id is narrowed to 32 bits before the
// comparison: OBJID_CLIENT is -4, but a 64-bit parameter may hold it as 4294967292, which would
// not compare equal.
LRESULT describedRadioButton(HWND button, WPARAM wParam, LPARAM objectId, const Text& description) {
    // OBJID_CLIENT is negative; the message carries it in a DWORD
    if (static_cast<LONG>(static_cast<DWORD>(objectId)) != OBJID_CLIENT) return 0;
    // Nothing may escape into the system's call of the window procedure: where the room for the
    // description or the object can't be had, the system's own object answers. The description
    // is made before the system's object is taken, so that no failure leaves a reference behind.
    std::wstring wide;
    // Catches both the length error thrown by wideOf and a failed allocation.
    try {
        wide = wideOf(description);
    } catch (const std::exception&) {
        return 0;
    }
    IAccessible* standard = nullptr;
    if (FAILED(::CreateStdAccessibleObject(button, OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* described = new (std::nothrow) DescribedRadioButton(standard, std::move(wide));
    if (described == nullptr) {
        // No wrapper exists to own the system's object, so its reference is given back here.
        standard->Release();
        return 0;
    }
    // the answer holds its own reference, which the screen reader's side takes over
    const LRESULT answer = ::LresultFromObject(IID_IAccessible, wParam, described);
    // Drops the creator's reference. If no answer was made and nobody else holds the object, this
    // destroys it and releases the system's object too.
    described->Release();
    // A failure comes back as a negative error code, which must not pass for an answer, so it
    // becomes 0 like the failures above.
    return answer > 0 ? answer : 0;
}

}  // namespace platform::win32
