#pragma once

// Only the Win32 backend includes this.

#include "wel/win32/wel_native.h"

#include <oleacc.h>

#include <atomic>
#include <memory>
#include <vector>

// What a screen reader learns of a frame's client area: the system's own account of it, with its controls,
// and after those, as read-only static texts, the texts the window draws itself (such as a status panel's),
// top to bottom as they show now. The controls keep what the system gives them; this object only adds.
class WEL_ACCESSIBLE final : public IAccessible {
public:
    // Takes over a reference to the system's object for the window's client area. It shares the frame's
    // drawn texts rather than pointing at the frame, so that a screen reader may keep it beyond the window.
    WEL_ACCESSIBLE(HWND window, std::shared_ptr<const std::vector<wel_win32::DRAWN_TEXT>> drawn,
                   IAccessible* standard);
    WEL_ACCESSIBLE(const WEL_ACCESSIBLE&) = delete;
    WEL_ACCESSIBLE& operator=(const WEL_ACCESSIBLE&) = delete;

    // The answer to WM_GETOBJECT for OBJID_CLIENT, 0 when it cannot be made.
    static LRESULT answer(WEL_FRAME_WINDOW::NATIVE& frame, WPARAM w_param);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~WEL_ACCESSIBLE();

    // The index into the frame's drawn texts of a child beyond the system's, -1 for any other.
    long drawn_index(const VARIANT& child) const;
    long standard_children() const;

    std::atomic<ULONG> references_{1};
    HWND window_;
    std::shared_ptr<const std::vector<wel_win32::DRAWN_TEXT>> drawn_;
    IAccessible* standard_;
};
