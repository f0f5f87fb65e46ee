/*
 * Answers WM_GETOBJECT for a window's client area with a COM object wrapped around the standard
 * one Windows makes. A question about a child first checks that the window still exists, then
 * looks for an added part with that id, then for the window's own text or role, and leaves the
 * rest to the standard object. Reference counting decides the wrapper's lifetime, which may run
 * past both the call and the window, so it keeps its own copy of the AccessibleWindow.
 */
#include "accessible.h"

#include <atomic>
#include <cstddef>

namespace win32 {
namespace {

constexpr wchar_t kPress[] = L"Press";

// The caller owns the returned string. Empty text still gives an allocated, empty BSTR, so null
// means that memory ran out, which Text relies on.
BSTR Copy(const std::wstring& text) {
  return ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

// The window's standard object, and the parts of it the program adds. A
// screen reader may hold it past its window: then it answers nothing.
class Accessible final : public IAccessible {
 public:
  // Takes over the caller's reference to the standard object: nothing is added here, and the
  // destructor releases it.
  Accessible(HWND window, IAccessible* standard, const AccessibleWindow& own)
      : window_(window), standard_(standard), own_(own) {}
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // ids.
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because another thread's Release may delete the object once
    // this one has let go.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: only the standard object's.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    // Checked before anything else is asked, since neither the standard object nor the window's
    // callbacks should be used once the window is gone.
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    const HRESULT result = standard_->get_accChildCount(count);
    // The parts are added only to a count that was really given: with 2 standard children and 3
    // parts the answer is 5.
    if (FAILED(result)) return result;
    *count += static_cast<long>(own_.parts.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (Part(child) != nullptr) {
      *object = nullptr;
      return S_FALSE;  // a simple element, told of through this object
    }
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    // A part's name is final even when empty, while an empty name of the window falls through to
    // the standard object.
    if (const AccessiblePart* part = Part(child)) return Text(part->name, name);
    if (IsSelf(child) && !own_.name.empty()) return Text(own_.name, name);
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (Part(child) != nullptr) return Text(L"", value);
    // The function is called at every query, so the reader hears the value as it is now.
    if (IsSelf(child) && own_.value) return Text(own_.value(), value);
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (const AccessiblePart* part = Part(child)) return Text(part->description, description);
    if (IsSelf(child) && !own_.description.empty()) return Text(own_.description, description);
    return standard_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    const AccessiblePart* part = Part(child);
    // A part's role is told as it stands; for the window itself 0 means that the standard object
    // decides.
    if (part != nullptr || (IsSelf(child) && own_.role != 0)) {
      role->vt = VT_I4;
      role->lVal = part != nullptr ? part->role : own_.role;
      return S_OK;
    }
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (const AccessiblePart* part = Part(child)) {
      state->vt = VT_I4;
      // A part that can be pressed has no state flags; one without an action is told as read-only.
      state->lVal = part->action ? 0 : STATE_SYSTEM_READONLY;
      return S_OK;
    }
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (Part(child) != nullptr) return Nothing(help);
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (Part(child) != nullptr) return Nothing(file);
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (Part(child) != nullptr) return Nothing(shortcut);
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (const AccessiblePart* part = Part(child)) {
      // The action is named only where accDoDefaultAction would carry it out.
      return part->action ? Text(kPress, action) : Nothing(action);
    }
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (Part(child) != nullptr) return S_FALSE;
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    const AccessiblePart* part = Part(child);
    if (part == nullptr) return standard_->accLocation(left, top, width, height, child);
    // The place comes in client pixels and is told in screen pixels. With the client area's corner
    // at 100, 200, a part at 10, 20 to 30, 50 gives left 110, top 220, width 20 and height 30.
    RECT place = part->place();
    ::MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&place), 2);
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (Part(start) != nullptr) return S_FALSE;
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    POINT point{x, y};
    ::ScreenToClient(window_, &point);
    // Parts are tried before the standard object because they have no window it could find. Where
    // two overlap, the earlier in the list wins; the right and bottom edges lie outside.
    for (std::size_t i = 0; i < own_.parts.size(); ++i) {
      const RECT place = own_.parts[i].place();
      if (::PtInRect(&place, point)) {
        child->vt = VT_I4;
        // The same numbering that Part undoes: after 2 standard children, index 1 becomes id 4.
        child->lVal = FirstPartId() + static_cast<long>(i);
        return S_OK;
      }
    }
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!::IsWindow(window_)) return CO_E_OBJNOTCONNECTED;
    if (const AccessiblePart* part = Part(child)) {
      if (!part->action) return DISP_E_MEMBERNOTFOUND;
      // Runs within the call, so the reader gets its answer after the action has returned.
      part->action();
      return S_OK;
    }
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Private, so that the object can end only through Release.
  ~Accessible() { standard_->Release(); }

  static bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }
  static HRESULT Text(const std::wstring& text, BSTR* out) {
    *out = Copy(text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  // Null with S_FALSE tells the reader that there is no such text, unlike an empty string with
  // S_OK.
  static HRESULT Nothing(BSTR* out) {
    *out = nullptr;
    return S_FALSE;
  }

  // The parts' ids follow the standard object's children.
  long FirstPartId() const {
    // Asked anew each time, so the parts' ids move when the window gains or loses children.
    // Starting from 0 makes the first id 1 if the call fails without writing a count.
    long count = 0;
    standard_->get_accChildCount(&count);
    return count + 1;
  }
  // Null sends the caller on to the standard object or the window's own text. With 2 standard
  // children and 3 parts, ids 3 to 5 give indexes 0 to 2, while id 2 gives -1 and id 6 gives 3,
  // both refused.
  const AccessiblePart* Part(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal == CHILDID_SELF) return nullptr;
    const long index = child.lVal - FirstPartId();
    if (index < 0 || index >= static_cast<long>(own_.parts.size())) return nullptr;
    return &own_.parts[static_cast<std::size_t>(index)];
  }

  // Starts at the creator's own reference, which AnswerGetObject releases.
  std::atomic<ULONG> references_{1};
  HWND window_;
  IAccessible* standard_;
  AccessibleWindow own_;
};

}  // namespace

LRESULT AnswerGetObject(HWND window, WPARAM wparam, LPARAM lparam,
                        const AccessibleWindow& accessible) {
  // Object ids are signed 32-bit numbers and this one is negative, so only the low half of a
  // 64-bit lparam is compared.
  if (static_cast<LONG>(lparam) != OBJID_CLIENT) return 0;
  // Handing an object to another program takes COM on this thread; it stays
  // for the rest of the run.
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IAccessible* standard = nullptr;
  if (FAILED(::CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible,
                                         reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  auto* object = new Accessible(window, standard, accessible);
  // A successful call keeps what it needs of the object, so the creator's reference is dropped
  // after it. If it fails, that Release is the last and deletes the wrapper together with its hold
  // on the standard object.
  const LRESULT result = ::LresultFromObject(IID_IAccessible, wparam, object);
  object->Release();
  return result;
}

}  // namespace win32
