/*
 * Answers screen readers about a window's client area by wrapping the system's standard accessible
 * object and adding the texts the window draws itself. answer() builds the object for one request
 * and hands it to COM, whose reference counting then decides how long it lives. Child numbers up
 * to the standard object's count belong to that object, and the drawn texts follow them. Queries
 * about a child use drawn_index() to tell the two apart: a drawn text is answered here, anything
 * else is passed on. accHitTest() goes the other way, from a place to a child number.
 */
#include "wel/win32/wel_accessible.h"

namespace {

// CHILDID_SELF names the object itself rather than one of its children.
bool is_self(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

} // namespace

// Takes over the caller's reference to `standard` without adding one; the destructor gives it
// back. The shared pointer keeps the list of texts alive for as long as a screen reader holds this
// object.
WEL_ACCESSIBLE::WEL_ACCESSIBLE(HWND window, std::shared_ptr<const std::vector<wel_win32::DRAWN_TEXT>> drawn,
                               IAccessible* standard)
    : window_(window), drawn_(std::move(drawn)), standard_(standard) {}

WEL_ACCESSIBLE::~WEL_ACCESSIBLE() {
    standard_->Release();
}

LRESULT WEL_ACCESSIBLE::answer(WEL_FRAME_WINDOW::NATIVE& frame, WPARAM w_param) {
    IAccessible* standard = nullptr;
    // Without a standard object there is nothing to wrap, and 0 tells the asker that no object is
    // offered.
    if (FAILED(CreateStdAccessibleObject(frame.window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
        return 0;
    }
    auto* accessible = new WEL_ACCESSIBLE(frame.window, frame.drawn, standard);
    // The answer holds its own reference, handed over to the screen reader.
    const LRESULT answer = LresultFromObject(__uuidof(IAccessible), w_param, accessible);
    accessible->Release();
    // A negative value is an error code, not an answer to send, so it too becomes 0.
    return answer > 0 ? answer : 0;
}

// Asked afresh each time rather than stored, so the numbering follows controls that come and go. A
// failure counts as no children.
long WEL_ACCESSIBLE::standard_children() const {
    long count = 0;
    return SUCCEEDED(standard_->get_accChildCount(&count)) ? count : 0;
}

long WEL_ACCESSIBLE::drawn_index(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal == CHILDID_SELF) {
        return -1;
    }
    // With 3 standard children and 2 drawn texts, children 4 and 5 give 0 and 1, while 3 and 6
    // give -1 and go to the standard object.
    const long index = child.lVal - 1 - standard_children();
    return index >= 0 && index < long(drawn_->size()) ? index : -1;
}

HRESULT WEL_ACCESSIBLE::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, __uuidof(IAccessible))) {
        *object = static_cast<IAccessible*>(this);
        // The caller receives a reference of its own and must release it.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG WEL_ACCESSIBLE::AddRef() {
    return ++references_;
}

ULONG WEL_ACCESSIBLE::Release() {
    // The count is kept in a local because the object may be gone by the time it is returned.
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

// Screen readers use IAccessible itself; scripting through IDispatch is not offered.
HRESULT WEL_ACCESSIBLE::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT WEL_ACCESSIBLE::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT WEL_ACCESSIBLE::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT WEL_ACCESSIBLE::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

HRESULT WEL_ACCESSIBLE::get_accParent(IDispatch** parent) {
    return standard_->get_accParent(parent);
}

// Must count the same way as drawn_index() numbers, or readers would miss texts or ask for
// children that do not exist.
HRESULT WEL_ACCESSIBLE::get_accChildCount(long* count) {
    *count = standard_children() + long(drawn_->size());
    return S_OK;
}

HRESULT WEL_ACCESSIBLE::get_accChild(VARIANT child, IDispatch** object) {
    if (drawn_index(child) >= 0) {
        // A drawn text is an element of this object, not an object of its own.
        *object = nullptr;
        return S_FALSE;
    }
    return standard_->get_accChild(child, object);
}

HRESULT WEL_ACCESSIBLE::get_accName(VARIANT child, BSTR* name) {
    const long index = drawn_index(child);
    if (index < 0) {
        return standard_->get_accName(child, name);
    }
    // The name is handed out as a fresh BSTR that the caller frees. An empty text still gets a
    // non-null one, so null here means that memory ran out.
    const std::wstring& text = (*drawn_)[std::size_t(index)].text;
    *name = SysAllocStringLen(text.data(), UINT(text.size()));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT WEL_ACCESSIBLE::get_accValue(VARIANT child, BSTR* value) {
    // S_FALSE with a null string says that a drawn text has no value, which is not an error; the
    // similar queries below answer alike.
    if (drawn_index(child) >= 0) {
        *value = nullptr;
        return S_FALSE;
    }
    return standard_->get_accValue(child, value);
}

HRESULT WEL_ACCESSIBLE::get_accDescription(VARIANT child, BSTR* description) {
    if (drawn_index(child) >= 0) {
        *description = nullptr;
        return S_FALSE;
    }
    return standard_->get_accDescription(child, description);
}

HRESULT WEL_ACCESSIBLE::get_accRole(VARIANT child, VARIANT* role) {
    if (drawn_index(child) < 0) {
        return standard_->get_accRole(child, role);
    }
    role->vt = VT_I4;
    // Role and state together present a drawn text as plain text that can be read but not edited.
    role->lVal = ROLE_SYSTEM_STATICTEXT;
    return S_OK;
}

HRESULT WEL_ACCESSIBLE::get_accState(VARIANT child, VARIANT* state) {
    if (drawn_index(child) < 0) {
        return standard_->get_accState(child, state);
    }
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_READONLY;
    return S_OK;
}

HRESULT WEL_ACCESSIBLE::get_accHelp(VARIANT child, BSTR* help) {
    if (drawn_index(child) >= 0) {
        *help = nullptr;
        return S_FALSE;
    }
    return standard_->get_accHelp(child, help);
}

HRESULT WEL_ACCESSIBLE::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (drawn_index(child) >= 0) {
        *file = nullptr;
        return S_FALSE;
    }
    return standard_->get_accHelpTopic(file, child, topic);
}

HRESULT WEL_ACCESSIBLE::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (drawn_index(child) >= 0) {
        *shortcut = nullptr;
        return S_FALSE;
    }
    return standard_->get_accKeyboardShortcut(child, shortcut);
}

// Focus and selection are the standard object's alone to report; a drawn text is never named as
// either.
HRESULT WEL_ACCESSIBLE::get_accFocus(VARIANT* focus) {
    return standard_->get_accFocus(focus);
}

HRESULT WEL_ACCESSIBLE::get_accSelection(VARIANT* selection) {
    return standard_->get_accSelection(selection);
}

HRESULT WEL_ACCESSIBLE::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (drawn_index(child) >= 0) {
        *action = nullptr;
        return S_FALSE;
    }
    return standard_->get_accDefaultAction(child, action);
}

HRESULT WEL_ACCESSIBLE::accSelect(long flags, VARIANT child) {
    // A drawn text can be neither selected nor focused, so the request is refused instead of
    // reaching the standard object with a number it does not know.
    return drawn_index(child) >= 0 ? DISP_E_MEMBERNOTFOUND : standard_->accSelect(flags, child);
}

HRESULT WEL_ACCESSIBLE::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    const long index = drawn_index(child);
    if (index < 0) {
        return standard_->accLocation(left, top, width, height, child);
    }
    // Places are kept in client coordinates, but the caller wants screen coordinates and a size,
    // so only the corner is converted. A place from (10, 20) to (110, 36) in a client area
    // starting at (300, 200) gives 310, 220, 100 and 16.
    const RECT& place = (*drawn_)[std::size_t(index)].place;
    POINT origin{place.left, place.top};
    ClientToScreen(window_, &origin);
    *left = origin.x;
    *top = origin.y;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
}

HRESULT WEL_ACCESSIBLE::accNavigate(long direction, VARIANT start, VARIANT* end) {
    return drawn_index(start) >= 0 ? DISP_E_MEMBERNOTFOUND : standard_->accNavigate(direction, start, end);
}

HRESULT WEL_ACCESSIBLE::accHitTest(long left, long top, VARIANT* child) {
    POINT point{left, top};
    ScreenToClient(window_, &point);
    // Drawn texts are tried before the controls, and where two overlap the earlier one wins.
    // PtInRect() leaves out the right and bottom edges.
    for (std::size_t i = 0; i < drawn_->size(); ++i) {
        if (PtInRect(&(*drawn_)[i].place, point)) {
            child->vt = VT_I4;
            // The reverse of drawn_index(): with 3 standard children the first text is child 4.
            child->lVal = standard_children() + long(i) + 1;
            return S_OK;
        }
    }
    // Passes on the screen coordinates as received; only the local point was converted.
    return standard_->accHitTest(left, top, child);
}

HRESULT WEL_ACCESSIBLE::accDoDefaultAction(VARIANT child) {
    return drawn_index(child) >= 0 ? DISP_E_MEMBERNOTFOUND : standard_->accDoDefaultAction(child);
}

HRESULT WEL_ACCESSIBLE::put_accName(VARIANT child, BSTR name) {
    // Neither a drawn text nor the client area itself can be renamed from outside; only requests
    // for other children are passed on.
    return drawn_index(child) >= 0 || is_self(child) ? E_NOTIMPL : standard_->put_accName(child, name);
}

HRESULT WEL_ACCESSIBLE::put_accValue(VARIANT child, BSTR value) {
    return drawn_index(child) >= 0 || is_self(child) ? E_NOTIMPL : standard_->put_accValue(child, value);
}
