// Stand-ins of the Flash, web browser, PDF reader and QuickTime ActiveX
// controls, for tests only: an in-process COM server whose four classes
// answer under their class ids. Each control logs what its container does
// to it (its
// site, DoVerb, SetObjectRects, Close, the last release) and every dispatch
// call (kind, id and typed arguments), answers calls as the test set them
// (failures included), and raises events from its window procedure when
// asked. The browser also logs its site's GetHostInfo, and its document
// takes HTML through IPersistStreamInit and keys through
// IOleInPlaceActiveObject. The QuickTime control opens any movie file but
// one whose name ends in "unplayable.mov"; its movie object keeps its rate,
// time, volume and mute, logs its calls as "movie <kind> <id> ...", and
// hands out the listener collection ("listeners call ...") and, with
// events, parameter objects ("params call ...").
//
// Commands, fields separated by '|' (FakeControlCommand in-process, or
// WM_COPYDATA to a control window from another process):
//   answer|<dispid>|<get|put|call>|<value>   value: I:<n>, S:<text>, B:<0|1>,
//                                           F:<hex HRESULT> (the call fails),
//                                           D (the browser's document)
//   forget                                  drops every answer
//   raise|<dispid>|<arg>...                 the newest control raises the
//                                           event; arg: S:<text>, I:<n>,
//                                           B:<0|1>, N (null), E (empty),
//                                           RS:<text> (a variant by
//                                           reference), RB (a boolean by
//                                           reference), D (the control),
//                                           F4:<x> (a 4-byte float), H:<n>
//                                           (a 16-bit int), P:<arg> (a
//                                           parameter object answering
//                                           <arg>)
//   select|<flash|browser|pdf|quicktime>    raise and post go to the newest
//                                           control of that kind (default:
//                                           the newest of any)
//   post|<message>                          the control posts the message
//                                           to its own window
//   movie|<time scale>|<duration>           of the QuickTime movies
//   accelerator|<hex HRESULT>               what the document's
//                                           TranslateAccelerator answers
// The log is one line per entry; QZ_FAKE_CONTROL_LOG names a file that gets
// each line as well.
#include <docobj.h>
#include <exdisp.h>
#include <mshtmhst.h>
#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const CLSID kFlashClass = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const CLSID kBrowserClass = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
const IID kFlashEvents = {0xD27CDB6D, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID kBrowserEvents = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};
const CLSID kPDFClass = {0xCA8A9780, 0x280D, 0x11CF, {0xA2, 0x4D, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const CLSID kQuickTimeClass = {0x24BA3CAF, 0x4BE8, 0x4AEC, {0xA7, 0xC8, 0x6F, 0x47, 0xD5, 0x68, 0x46, 0x02}};
// The stand-ins' own event interfaces: the containers join whatever the
// control names.
const IID kPDFEvents = {0x6A3E1B10, 0x51C2, 0x4E0B, {0x9C, 0x11, 0x0A, 0x5D, 0x22, 0x71, 0x3E, 0x01}};
const IID kQuickTimeEvents = {0x6A3E1B10, 0x51C2, 0x4E0B, {0x9C, 0x11, 0x0A, 0x5D, 0x22, 0x71, 0x3E, 0x02}};
// The values index kKindNames here and the class, event and window title tables inside
// FakeControl. A new kind needs an entry at the same position in each of them, and the loop over
// names in Command has to reach it.
enum Kind { kindFlash, kindBrowser, kindPDF, kindQuickTime };
const char* const kKindNames[] = {"flash", "browser", "pdf", "quicktime"};
const char kWindowClass[] = "QzFakeControl";
// These ids get built-in behaviour in FakeControl: a browser answers its document and its last
// address, and a QuickTime control opens a file and hands out the movie. Other ids depend on the
// answers the test has set.
const DISPID kDocument = 203;
const DISPID kLocationURL = 211;
const DISPID kNavigate = 104;
const DISPID kMovieFile = 52;
const DISPID kMovie = 4;
const char kUnplayable[] = "unplayable.mov";

HMODULE g_module = nullptr;
// Counts the live controls, documents and movie objects, raised in their constructors and lowered
// in their destructors. DllCanUnloadNow permits unloading only at zero.
LONG g_objects = 0;
std::string g_log;
// Keyed by dispatch id and by "get", "put" or "call". The map is shared by the controls and the
// movie objects, so an answer for {4, "get"} applies to whichever of them is asked for that id,
// whatever its kind.
std::map<std::pair<DISPID, std::string>, std::string> g_answers;
HRESULT g_acceleratorAnswer = S_FALSE;
class FakeControl;
// In order of creation, newest last. The pointers hold no reference: the constructor adds the
// control and the destructor takes it out.
std::vector<FakeControl*> g_controls;
// A Kind, or -1 for no selection.
int g_selectedKind = -1;
long g_timeScale = 600;
long g_duration = 0;

// Adds the line to the log in memory and, when the variable names a file, to that file too. The
// file is opened and closed for each line, so another process can read every entry as soon as it
// is written; binary mode keeps the line ends as a bare newline.
void Log(const std::string& line)
{
    g_log += line + "\n";
    const char* file = std::getenv("QZ_FAKE_CONTROL_LOG");
    if (file == nullptr || *file == '\0')
        return;
    if (FILE* out = std::fopen(file, "ab")) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
}

// Cuts at every bar and keeps empty fields, so "answer|4|get|" gives four fields, the last one
// empty. Even empty text gives one field, which is why callers may read fields[0] without a check.
// There is no escape: a bar inside a value starts another field.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        fields.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

// The length is passed explicitly, so text with embedded zeros survives and no terminator is
// counted. Zero length returns early, before the pointer is used; a null BSTR, whose length is 0,
// therefore becomes empty text.
std::string Narrow(const wchar_t* text, UINT length)
{
    if (length == 0)
        return std::string();
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(length), &out[0], size, nullptr, nullptr);
    return out;
}

// The caller owns the returned string. In a variant, VariantClear frees it.
BSTR Wide(const std::string& text)
{
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR out = ::SysAllocStringLen(nullptr, static_cast<UINT>(size));
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out, size);
    return out;
}

// "TYPE:value" of an argument as the control received it.
std::string Describe(const VARIANT& value)
{
    // Types without a case of their own show their number, so a null variant logs as "VT1" and a
    // boolean by reference (0x400B) as "VT16395". A variant by reference is described through its
    // target, such as "REF:BSTR:abc".
    char number[64];
    switch (value.vt) {
    case VT_BSTR: return "BSTR:" + Narrow(value.bstrVal, ::SysStringLen(value.bstrVal));
    case VT_BOOL: return std::string("BOOL:") + (value.boolVal != VARIANT_FALSE ? "1" : "0");
    case VT_I4: std::snprintf(number, sizeof(number), "I4:%ld", static_cast<long>(value.lVal)); return number;
    case VT_I2: std::snprintf(number, sizeof(number), "I2:%d", value.iVal); return number;
    case VT_R4: std::snprintf(number, sizeof(number), "R4:%g", static_cast<double>(value.fltVal)); return number;
    case VT_R8: std::snprintf(number, sizeof(number), "R8:%g", value.dblVal); return number;
    case VT_DISPATCH: return "DISPATCH";
    case VT_EMPTY: return "EMPTY";
    case VT_ERROR: return "MISSING";
    case VT_BYREF | VT_VARIANT: return value.pvarVal != nullptr ? "REF:" + Describe(*value.pvarVal) : "REF:null";
    default: std::snprintf(number, sizeof(number), "VT%u", value.vt); return number;
    }
}

// Declared ahead because Value makes parameter objects, while their class derives from
// FakeDispatch, which itself calls Value.
IDispatch* NewParameters(const std::string& answer);

// A text argument of a command as a variant.
VARIANT Value(const std::string& field, IDispatch* self, VARIANT* holders, VARIANT_BOOL* flag)
{
    // The variant starts empty, so "E" and any unknown field come out as VT_EMPTY. Strings and
    // object references in the result belong to the caller, who must clear it.
    VARIANT value;
    ::VariantInit(&value);
    // The text behind a two-character prefix. A bare prefix gives an empty string, so "I:" becomes
    // 0 and "S:" an empty BSTR. The three-character prefixes "RS:" and "F4:" cut their own text
    // from the field instead.
    const std::string text = field.size() > 2 ? field.substr(2) : std::string();
    if (field.rfind("S:", 0) == 0) {
        value.vt = VT_BSTR;
        value.bstrVal = Wide(text);
    } else if (field.rfind("I:", 0) == 0) {
        value.vt = VT_I4;
        value.lVal = std::strtol(text.c_str(), nullptr, 10);
    } else if (field.rfind("B:", 0) == 0) {
        value.vt = VT_BOOL;
        value.boolVal = text == "1" ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (field == "N") {
        value.vt = VT_NULL;
    } else if (field.rfind("RS:", 0) == 0) {
        // The string lives in the holder and the result merely points to it. Clearing the result
        // does not free what it refers to, so the holder has to outlive the call and be cleared
        // separately.
        holders->vt = VT_BSTR;
        holders->bstrVal = Wide(field.substr(3));
        value.vt = VT_BYREF | VT_VARIANT;
        value.pvarVal = holders;
    } else if (field == "RB") {
        value.vt = VT_BYREF | VT_BOOL;
        // Every "RB" of one command points to the same flag, so Raise sees a cancel whichever of
        // them the sink sets.
        value.pboolVal = flag;
    } else if (field == "D") {
        value.vt = VT_DISPATCH;
        value.pdispVal = self;
        // The variant will release the object when it is cleared, so it needs a reference of its
        // own.
        self->AddRef();
    } else if (field.rfind("F4:", 0) == 0) {
        value.vt = VT_R4;
        value.fltVal = std::strtof(field.c_str() + 3, nullptr);
    } else if (field.rfind("H:", 0) == 0) {
        value.vt = VT_I2;
        value.iVal = static_cast<SHORT>(std::strtol(text.c_str(), nullptr, 10));
    } else if (field.rfind("P:", 0) == 0) {
        value.vt = VT_DISPATCH;
        value.pdispVal = NewParameters(text);
    }
    return value;
}

// ------------------------------------------------------------- the document

class FakeDocument : public IDispatch, public IPersistStreamInit, public IOleInPlaceActiveObject
{
public:
    // A new document starts with one reference, which belongs to its maker; FakeControl keeps that
    // one and adds another for each caller it hands the document to.
    FakeDocument() { ::InterlockedIncrement(&g_objects); }
    virtual ~FakeDocument() { ::InterlockedDecrement(&g_objects); }

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        // Each base class has its own vtable, so the cast must pick the one that matches the
        // interface asked for. IUnknown goes through IDispatch every time, because COM compares
        // objects by that pointer. IPersist and IOleWindow are served by the interfaces derived
        // from them.
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *ppv = static_cast<IDispatch*>(this);
        else if (iid == IID_IPersistStreamInit || iid == IID_IPersist)
            *ppv = static_cast<IPersistStreamInit*>(this);
        else if (iid == IID_IOleInPlaceActiveObject || iid == IID_IOleWindow)
            *ppv = static_cast<IOleInPlaceActiveObject*>(this);
        if (*ppv == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    // Reads the whole stream into one log line: the number of bytes, whether a terminating zero
    // came with them, and the text. The four bytes of "<p>" and a zero log as "Load 4 zero <p>";
    // without the zero it is "Load 3 nozero <p>".
    STDMETHODIMP Load(LPSTREAM stream) override
    {
        STATSTG stat{};
        stream->Stat(&stat, STATFLAG_NONAME);
        std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
        ULONG read = 0;
        const LARGE_INTEGER start{};
        // Rewinds first, since whoever wrote the stream may have left its position at the end,
        // where nothing would be read.
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        stream->Read(&bytes[0], static_cast<ULONG>(bytes.size()), &read);
        // Keeps the bytes that were really read, which may be fewer than Stat announced.
        bytes.resize(read);
        const bool zero = !bytes.empty() && bytes.back() == '\0';
        if (zero)
            bytes.pop_back();
        Log("Load " + std::to_string(read) + (zero ? " zero " : " nozero ") + bytes);
        return S_OK;
    }
    STDMETHODIMP Save(LPSTREAM, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP InitNew() override
    {
        Log("InitNew");
        return S_OK;
    }

    STDMETHODIMP GetWindow(HWND*) override { return E_NOTIMPL; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // Logs the message's wParam, which for a key press is the virtual key code: Tab gives
    // "TranslateAccelerator 9". The answer is S_FALSE until a command sets another, telling the
    // container that the key was not used and is still its own to handle.
    STDMETHODIMP TranslateAccelerator(LPMSG msg) override
    {
        Log("TranslateAccelerator " + std::to_string(msg != nullptr ? msg->wParam : 0));
        return g_acceleratorAnswer;
    }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

private:
    LONG m_refs = 1;
};

// ------------------------------------------------ the QuickTime movie objects

// An object of the movie's family: logs each call under its name and
// answers what the test set for the id, else what Answer gives.
class FakeDispatch : public IDispatch
{
public:
    // The name opens each log line of the object, which tells its calls from those of the control,
    // whose lines have no name.
    explicit FakeDispatch(const char* name) : m_name(name) { ::InterlockedIncrement(&g_objects); }
    virtual ~FakeDispatch() { ::InterlockedDecrement(&g_objects); }

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        if (iid != IID_IUnknown && iid != IID_IDispatch)
            return E_NOINTERFACE;
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Runs in three steps: log the call, let an answer set by the test decide, and otherwise ask
    // the derived class through Answer. A set answer thus hides the built-in behaviour: a put that
    // has one does not change the movie's state.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override
    {
        // Put is tested before get, and both before call. A caller that passes the method and get
        // flags together is therefore logged as "get", and the test has to set its answer under
        // "get" as well.
        const std::string kind = (flags & DISPATCH_PROPERTYPUT) != 0   ? "put"
                                 : (flags & DISPATCH_PROPERTYGET) != 0 ? "get"
                                                                       : "call";
        std::string line = m_name + " " + kind + " " + std::to_string(id);
        // Dispatch arguments arrive last first, so the loop runs backwards to log them in the
        // order they were written: for f("a", 5), rgvarg[0] is 5 and rgvarg[1] is "a", logged as
        // "BSTR:a I4:5".
        for (UINT i = params != nullptr ? params->cArgs : 0; i > 0; --i)
            line += " " + Describe(params->rgvarg[i - 1]);
        Log(line);
        auto found = g_answers.find({id, kind});
        if (found != g_answers.end()) {
            // The code is read as unsigned because failures have the top bit set: 80004005 does
            // not fit a signed 32-bit long, and strtol would cut it down to 7FFFFFFF.
            if (found->second.rfind("F:", 0) == 0)
                return static_cast<HRESULT>(std::strtoul(found->second.c_str() + 2, nullptr, 16));
            if (result != nullptr) {
                VARIANT holder;
                *result = Value(found->second, this, &holder, nullptr);
            }
            return S_OK;
        }
        // The first argument as written is the last in the array; null when the call has none.
        const VARIANT* first = params != nullptr && params->cArgs > 0 ? &params->rgvarg[params->cArgs - 1] : nullptr;
        // Stands in when the caller wants no result, so Answer may write without a check. Clearing
        // it afterwards releases an object nobody took, such as a new listener collection.
        VARIANT ignored;
        ::VariantInit(&ignored);
        Answer(id, kind, first, result != nullptr ? result : &ignored);
        ::VariantClear(&ignored);
        return S_OK;
    }

protected:
    // The default leaves the result as it is, and Invoke still reports success.
    virtual void Answer(DISPID, const std::string&, const VARIANT*, VARIANT*) {}

private:
    std::string m_name;
    LONG m_refs = 1;
};

// The movie's listener collection: only logs.
class FakeListeners : public FakeDispatch
{
public:
    FakeListeners() : FakeDispatch("listeners") {}
};

// An event's parameter object: answers every question with one value.
class FakeParameters : public FakeDispatch
{
public:
    explicit FakeParameters(const std::string& answer) : FakeDispatch("params"), m_answer(answer) {}

protected:
    // Neither the id nor the kind matters here. An answer set by a command for the same id still
    // comes first, because Invoke looks there before calling this.
    void Answer(DISPID, const std::string&, const VARIANT*, VARIANT* result) override
    {
        VARIANT holder;
        *result = Value(m_answer, this, &holder, nullptr);
    }

private:
    std::string m_answer;
};

// The new object's first reference passes to the caller.
IDispatch* NewParameters(const std::string& answer)
{
    return new FakeParameters(answer);
}

// The open movie: its rate (set by play and pause), time, volume and mute,
// and the time scale and duration the test set.
class FakeMovie : public FakeDispatch
{
public:
    FakeMovie() : FakeDispatch("movie") {}

protected:
    void Answer(DISPID id, const std::string& kind, const VARIANT* first, VARIANT* result) override
    {
        // A copy, because the conversions below change the variant in place and the argument
        // belongs to the caller.
        VARIANT given;
        ::VariantInit(&given);
        if (first != nullptr)
            ::VariantCopy(&given, const_cast<VARIANT*>(first));
        const bool put = kind == "put";
        switch (id) {
        case 1008: Take(put, given, VT_BOOL, m_mute, result); break;
        case 1010: Take(put, given, VT_R4, m_volume, result); break;
        case 1032: Give(VT_I4, g_duration, result); break;
        case 1066: Give(VT_R4, m_rate, result); break;
        case 1081: Take(put, given, VT_I4, m_time, result); break;
        case 1082: Give(VT_I4, g_timeScale, result); break;
        // Sets the rate to zero, which a later get of 1066 reports.
        case 10022: m_rate = 0.0; break;
        // Takes the rate from the argument. Without one the variant is empty and converts to 0; an
        // argument that cannot be read as a number leaves the rate alone.
        case 10023:
            if (SUCCEEDED(::VariantChangeType(&given, &given, 0, VT_R8)))
                m_rate = given.dblVal;
            break;
        case 721170:
            result->vt = VT_DISPATCH;
            // A new collection for each request. Its first reference goes out with the result.
            result->pdispVal = new FakeListeners;
            break;
        default: break;
        }
        ::VariantClear(&given);
    }

private:
    // A property: a put keeps the value, a get answers it in its type.
    static void Take(bool put, VARIANT& given, VARTYPE vt, double& value, VARIANT* result)
    {
        if (!put) {
            Give(vt, value, result);
            return;
        }
        if (SUCCEEDED(::VariantChangeType(&given, &given, 0, VT_R8)))
            value = given.dblVal;
    }
    // Writes the value as a double, then converts it in place to the type that the property
    // promises.
    static void Give(VARTYPE vt, double value, VARIANT* result)
    {
        result->vt = VT_R8;
        result->dblVal = value;
        ::VariantChangeType(result, result, 0, vt);
    }

    double m_mute = 0.0;
    double m_volume = 1.0;
    double m_rate = 0.0;
    double m_time = 0.0;
};

// -------------------------------------------------------------- the control

class FakeControl : public IOleObject,
                    public IOleInPlaceObject,
                    public IDispatch,
                    public IProvideClassInfo2,
                    public IConnectionPointContainer,
                    public IPersistStreamInit
{
public:
    // A control registers itself on creation, which makes it the newest and so the first candidate
    // for raise and post.
    explicit FakeControl(Kind kind) : m_kind(kind)
    {
        ::InterlockedIncrement(&g_objects);
        g_controls.push_back(this);
    }
    virtual ~FakeControl()
    {
        // Removed from wherever it stands, since controls need not die in the order they were
        // made.
        for (auto it = g_controls.begin(); it != g_controls.end(); ++it) {
            if (*it == this) {
                g_controls.erase(it);
                break;
            }
        }
        if (m_document != nullptr)
            m_document->Release();
        if (m_movie != nullptr)
            m_movie->Release();
        ::InterlockedDecrement(&g_objects);
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        // Six base classes mean six vtables, so each interface needs its own cast. IUnknown goes
        // through IOleObject each time to keep the object's identity stable. The connection point
        // is missing here because it is an object of its own, reached through FindConnectionPoint.
        if (iid == IID_IUnknown || iid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (iid == IID_IOleInPlaceObject || iid == IID_IOleWindow)
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else if (iid == IID_IDispatch)
            *ppv = static_cast<IDispatch*>(this);
        else if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
            *ppv = static_cast<IProvideClassInfo2*>(this);
        else if (iid == IID_IConnectionPointContainer)
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else if (iid == IID_IPersistStreamInit || iid == IID_IPersist)
            *ppv = static_cast<IPersistStreamInit*>(this);
        if (*ppv == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0) {
            // Logged before the delete, so a test can tell the last release from earlier ones,
            // which leave no entry.
            Log("release");
            delete this;
        }
        return static_cast<ULONG>(refs);
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override
    {
        Log(site != nullptr ? "site" : "site null");
        if (m_site != nullptr)
            m_site->Release();
        m_site = site;
        if (m_site == nullptr)
            return S_OK;
        m_site->AddRef();
        // Asked after the new site is stored, because AskHostInfo queries m_site. Setting a null
        // site has returned by then.
        if (m_kind == kindBrowser)
            AskHostInfo();
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override
    {
        *site = m_site;
        if (m_site != nullptr)
            m_site->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override
    {
        Log("Close");
        // Close and InPlaceDeactivate both end here. Whichever comes second finds no window and
        // does nothing but log.
        DestroyOwnWindow();
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    // Every verb is logged and treated alike: the first one with a parent and a rectangle makes
    // the window, later ones find it there. It fails as long as there is no window, for example
    // when the parent is null.
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND parent, LPCRECT rect) override
    {
        Log("DoVerb " + std::to_string(verb));
        if (m_window == nullptr && parent != nullptr && rect != nullptr)
            CreateOwnWindow(parent, *rect);
        return m_window != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override
    {
        // In the order of Kind.
        static const CLSID* const kClasses[] = {&kFlashClass, &kBrowserClass, &kPDFClass, &kQuickTimeClass};
        *clsid = *kClasses[m_kind];
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
    STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }

    // Ends the connection that Advise made. The cookie can only be 1, as there is one sink;
    // another cookie, or a second call, reports that there is no connection and logs nothing.
    HRESULT DropSink(DWORD cookie)
    {
        if (cookie != 1 || m_sink == nullptr)
            return CONNECT_E_NOCONNECTION;
        Log("Unadvise");
        m_sink->Release();
        m_sink = nullptr;
        return S_OK;
    }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    // Tells the container to set the site before it initializes the control, and to activate the
    // control whenever it is visible.
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override
    {
        *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* window) override
    {
        *window = m_window;
        return m_window != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override
    {
        Log("InPlaceDeactivate");
        DestroyOwnWindow();
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT) override
    {
        // The log keeps the four edges, while the window wants a size: 10 20 110 70 is logged as
        // such and gives a window 100 wide and 50 high. Without a window the call is only logged.
        Log("SetObjectRects " + std::to_string(pos->left) + " " + std::to_string(pos->top) + " " +
            std::to_string(pos->right) + " " + std::to_string(pos->bottom));
        if (m_window != nullptr)
            ::MoveWindow(m_window, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top, TRUE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // IDispatch
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Logs the call, applies the two side effects a container relies on, then lets Answer choose
    // the result. Both effects come before the answer, so they happen even when the test makes the
    // call fail.
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override
    {
        const std::string kind = (flags & DISPATCH_PROPERTYPUT) != 0   ? "put"
                                 : (flags & DISPATCH_PROPERTYGET) != 0 ? "get"
                                                                       : "call";
        std::string line = kind + " " + std::to_string(id);
        for (UINT i = params != nullptr ? params->cArgs : 0; i > 0; --i)
            line += " " + Describe(params->rgvarg[i - 1]);
        Log(line);
        const VARIANT* first = params != nullptr && params->cArgs > 0 ? &params->rgvarg[params->cArgs - 1] : nullptr;
        // Remembers the address so that a later get of kLocationURL returns it, as if the page had
        // been reached at once.
        if (m_kind == kindBrowser && id == kNavigate && first != nullptr && first->vt == VT_BSTR)
            m_location = first->bstrVal;
        if (m_kind == kindQuickTime && id == kMovieFile && kind == "put" && first != nullptr && first->vt == VT_BSTR)
            OpenMovie(Narrow(first->bstrVal, ::SysStringLen(first->bstrVal)));
        return Answer(id, kind, result);
    }

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo**) override { return E_NOTIMPL; }
    // How a container learns which event interface to join: it asks for the default source, then
    // passes the id it got to FindConnectionPoint. Other kinds of GUID are refused.
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override
    {
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        *guid = EventInterface();
        return S_OK;
    }

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        *point = nullptr;
        if (iid != EventInterface())
            return CONNECT_E_NOCONNECTION;
        *point = &m_point;
        // The reference counts on the control because the point shares its count. The caller's
        // Release on the point gives it back.
        AddRef();
        return S_OK;
    }

    // IPersistStreamInit
    STDMETHODIMP GetClassID(CLSID* clsid) override { return GetUserClassID(clsid); }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(LPSTREAM) override { return E_NOTIMPL; }
    STDMETHODIMP Save(LPSTREAM, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP InitNew() override { return S_OK; }

    HWND Window() const { return m_window; }
    Kind GetKind() const { return m_kind; }

    // An event from the window procedure, to the sink, with the arguments
    // of the command.
    void Raise(const std::vector<std::string>& fields)
    {
        // Without a sink nothing is raised and nothing logged. Beyond the command name and the id,
        // arguments are optional.
        if (fields.size() < 2 || m_sink == nullptr)
            return;
        // The handler may let go of the control, so it holds itself until the end. The matching
        // Release may delete it and therefore comes last.
        AddRef();
        const DISPID id = std::strtol(fields[1].c_str(), nullptr, 10);
        const size_t count = fields.size() - 2;
        std::vector<VARIANT> args(count);
        std::vector<VARIANT> holders(count);
        VARIANT_BOOL flag = VARIANT_FALSE;
        for (size_t i = 0; i < count; ++i) {
            ::VariantInit(&holders[i]);
            // Filled from the back, as dispatch calls expect: in "raise|7|S:a|B:1" the text goes
            // to args[1] and the boolean to args[0].
            args[count - 1 - i] = Value(fields[i + 2], static_cast<IDispatch*>(this), &holders[i], &flag);
        }
        DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(count), 0};
        // A sink may disconnect itself while it handles the event, which clears m_sink. The local
        // pointer with its own reference keeps it alive through the call.
        IDispatch* sink = m_sink;
        sink->AddRef();
        const HRESULT hr =
            sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        sink->Release();
        // Written after the sink returns, so calls it made on the control during the event stand
        // before this line. " cancel" means that a boolean passed by reference came back true.
        Log("raised " + std::to_string(id) + (SUCCEEDED(hr) ? " ok" : " failed") +
            (flag != VARIANT_FALSE ? " cancel" : ""));
        // The arguments own their strings and objects, except those by reference, whose values sit
        // in the holders. Both are cleared, including anything the sink put into a holder.
        for (size_t i = 0; i < count; ++i) {
            ::VariantClear(&args[i]);
            ::VariantClear(&holders[i]);
        }
        Release();
    }

private:
    // The one connection point: the events' interface, one sink.
    class EventPoint : public IConnectionPoint
    {
    public:
        // The point is a member of the control and forwards its reference count there, so holding
        // the point keeps the control alive and the point is never deleted by itself.
        explicit EventPoint(FakeControl& control) : m_control(control) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
        {
            *ppv = nullptr;
            if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
                return E_NOINTERFACE;
            *ppv = this;
            AddRef();
            return S_OK;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return m_control.AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return m_control.Release(); }
        STDMETHODIMP GetConnectionInterface(IID* iid) override
        {
            *iid = m_control.EventInterface();
            return S_OK;
        }
        STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override
        {
            *container = static_cast<IConnectionPointContainer*>(&m_control);
            AddRef();
            return S_OK;
        }
        // The sink is asked for the control's own event interface, and the reference from that
        // query is the one DropSink later releases. A second sink is refused until the first has
        // left.
        STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override
        {
            if (m_control.m_sink != nullptr)
                return CONNECT_E_ADVISELIMIT;
            if (FAILED(sink->QueryInterface(m_control.EventInterface(), reinterpret_cast<void**>(&m_control.m_sink))))
                return CONNECT_E_CANNOTCONNECT;
            Log("Advise");
            *cookie = 1;
            return S_OK;
        }
        STDMETHODIMP Unadvise(DWORD cookie) override { return m_control.DropSink(cookie); }
        STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    private:
        FakeControl& m_control;
    };

    // In the order of Kind. GetGUID, FindConnectionPoint and Advise all take the id from here, so
    // what the control names is what it accepts.
    const IID& EventInterface() const
    {
        static const IID* const kEvents[] = {&kFlashEvents, &kBrowserEvents, &kPDFEvents, &kQuickTimeEvents};
        return *kEvents[m_kind];
    }

    // A movie for every file but the unplayable one; none for an empty
    // path.
    void OpenMovie(const std::string& path);

    HRESULT Answer(DISPID id, const std::string& kind, VARIANT* result)
    {
        // The test's answer wins; the defaults below apply when it is absent or empty. They cover
        // the browser's address and document and the QuickTime movie. Any other unanswered call
        // succeeds and leaves the result untouched.
        auto found = g_answers.find({id, kind});
        std::string answer = found != g_answers.end() ? found->second : std::string();
        if (answer.empty() && m_kind == kindBrowser && id == kLocationURL && kind == "get")
            answer = "S:" + Narrow(m_location.c_str(), static_cast<UINT>(m_location.size()));
        if (answer.empty() && m_kind == kindBrowser && id == kDocument && kind == "get")
            answer = "D";
        // With no open movie the get still succeeds but hands out nothing, so the caller has to
        // look at the result and not at the return code.
        if (answer.empty() && m_kind == kindQuickTime && id == kMovie && kind == "get") {
            if (result != nullptr && m_movie != nullptr) {
                result->vt = VT_DISPATCH;
                result->pdispVal = m_movie;
                m_movie->AddRef();
            }
            return S_OK;
        }
        if (answer.rfind("F:", 0) == 0)
            return static_cast<HRESULT>(std::strtoul(answer.c_str() + 2, nullptr, 16));
        if (result == nullptr || answer.empty())
            return S_OK;
        // Caught before Value, where "D" would mean the control itself. The document is made on
        // first use and kept, so repeated gets return the same object.
        if (answer == "D") {
            if (m_document == nullptr)
                m_document = new FakeDocument;
            result->vt = VT_DISPATCH;
            result->pdispVal = static_cast<IDispatch*>(m_document);
            m_document->AddRef();
            return S_OK;
        }
        VARIANT holder;
        *result = Value(answer, static_cast<IDispatch*>(this), &holder, nullptr);
        return S_OK;
    }

    void AskHostInfo()
    {
        IDocHostUIHandler* handler = nullptr;
        // A site without the handler interface is a normal case and is logged as such.
        if (FAILED(m_site->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&handler)))) {
            Log("GetHostInfo none");
            return;
        }
        DOCHOSTUIINFO info{};
        // The fields are filled beforehand so that the log shows what the handler did with them:
        // whether it kept the flag that was already set, and whether it changed the size or the
        // click value.
        info.cbSize = sizeof(info);
        info.dwFlags = 0x40000;  // what a browser may have set already
        info.dwDoubleClick = 1;
        const HRESULT hr = handler->GetHostInfo(&info);
        handler->Release();
        char line[96];
        std::snprintf(line, sizeof(line), "GetHostInfo %08lX flags=%lX size=%lu click=%lu",
                      static_cast<unsigned long>(hr), static_cast<unsigned long>(info.dwFlags),
                      static_cast<unsigned long>(info.cbSize), static_cast<unsigned long>(info.dwDoubleClick));
        Log(line);
    }

    void CreateOwnWindow(HWND parent, const RECT& rect)
    {
        static const char* const kTitles[] = {"FakeFlash", "FakeBrowser", "FakePDF", "FakeQuickTime"};
        m_window = ::CreateWindowExA(0, kWindowClass, kTitles[m_kind], WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                     rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                     nullptr, g_module, nullptr);
        // Set once creation has returned, so messages sent during creation find no control and get
        // the default treatment.
        if (m_window != nullptr)
            ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    void DestroyOwnWindow()
    {
        // The member is cleared first and the link from the window next, because DestroyWindow
        // sends messages while it runs: they must find neither a control to call nor a window to
        // destroy again.
        HWND window = m_window;
        m_window = nullptr;
        if (window == nullptr)
            return;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        // As a child, the window may already have gone with its parent.
        if (::IsWindow(window))
            ::DestroyWindow(window);
    }

    // The creator's reference; FakeFactory gives it up once the caller has its own.
    LONG m_refs = 1;
    Kind m_kind;
    IDispatch* m_movie = nullptr;
    IOleClientSite* m_site = nullptr;
    IDispatch* m_sink = nullptr;
    HWND m_window = nullptr;
    FakeDocument* m_document = nullptr;
    std::wstring m_location;
    EventPoint m_point{*this};
};

void FakeControl::OpenMovie(const std::string& path)
{
    // Drops the control's own reference. A container that still holds the old movie object keeps
    // it, but a get of kMovie no longer returns it.
    if (m_movie != nullptr)
        m_movie->Release();
    m_movie = nullptr;
    const size_t length = sizeof(kUnplayable) - 1;
    // Compares the end of the path, case included. The name has 14 characters, so for a path of 16
    // the comparison starts at position 2; shorter paths cannot match.
    const bool unplayable = path.size() >= length && path.compare(path.size() - length, length, kUnplayable) == 0;
    if (!path.empty() && !unplayable)
        m_movie = new FakeMovie;
}

// Declared ahead: the window procedure runs commands, and Command in turn sends "raise" through a
// window.
void Command(const std::string& text);

void FillSolid(HDC dc, const RECT& rect)
{
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 128, 255));
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

LRESULT CALLBACK FakeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null while the window is being created or destroyed.
    auto* control = reinterpret_cast<FakeControl*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // Built from the byte count, as the sender need not include a terminating zero.
        const std::string text(static_cast<const char*>(data->lpData), data->cbData);
        const std::vector<std::string> fields = Split(text);
        // A raise goes to the control of the window that received it, whatever is selected.
        // Everything else changes settings shared by the whole process, so any control window will
        // do as the address.
        if (fields[0] == "raise" && control != nullptr)
            control->Raise(fields);
        else
            Command(text);
        return TRUE;
    }
    if (message == WM_PAINT && wParam != 0) {
        // A container that prints hands its own DC: the whole client area
        // goes into it, as a control paints for printing.
        RECT client;
        ::GetClientRect(hwnd, &client);
        FillSolid(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(hwnd, &paint);
        // Paints the invalid part only; BeginPaint also marks it valid, without which the system
        // would keep sending WM_PAINT.
        FillSolid(dc, paint.rcPaint);
        ::EndPaint(hwnd, &paint);
        return 0;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// The window of the newest control of the selected kind (of any kind
// without a selection); null when it has none.
HWND SelectedWindow()
{
    // Stops at the first match from the newest end. If that control has no window yet the result
    // is null, and an older control with a window is not tried.
    for (auto it = g_controls.rbegin(); it != g_controls.rend(); ++it) {
        if (g_selectedKind == -1 || (*it)->GetKind() == g_selectedKind)
            return (*it)->Window();
    }
    return nullptr;
}

// A command with an unknown name or the wrong number of fields does nothing. The same holds for
// post and raise when the selected control has no window.
void Command(const std::string& text)
{
    const std::vector<std::string> fields = Split(text);
    if (fields[0] == "answer" && fields.size() == 4) {
        // A later answer for the same id and kind replaces the earlier one.
        g_answers[{std::strtol(fields[1].c_str(), nullptr, 10), fields[2]}] = fields[3];
    } else if (fields[0] == "forget") {
        // Also undoes select and movie, back to any kind, a time scale of 600 and a duration of 0.
        // The accelerator answer stays as it was set.
        g_answers.clear();
        g_selectedKind = -1;
        g_timeScale = 600;
        g_duration = 0;
    } else if (fields[0] == "accelerator" && fields.size() == 2) {
        g_acceleratorAnswer = static_cast<HRESULT>(std::strtoul(fields[1].c_str(), nullptr, 16));
    } else if (fields[0] == "select" && fields.size() == 2) {
        // An unknown name leaves -1, which means any kind.
        g_selectedKind = -1;
        for (int kind = kindFlash; kind <= kindQuickTime; ++kind) {
            if (fields[1] == kKindNames[kind])
                g_selectedKind = kind;
        }
    } else if (fields[0] == "movie" && fields.size() == 3) {
        g_timeScale = std::strtol(fields[1].c_str(), nullptr, 10);
        g_duration = std::strtol(fields[2].c_str(), nullptr, 10);
    } else if (fields[0] == "post" && fields.size() == 2 && SelectedWindow() != nullptr) {
        ::PostMessageA(SelectedWindow(), static_cast<UINT>(std::strtoul(fields[1].c_str(), nullptr, 10)), 0, 0);
    } else if (fields[0] == "raise" && SelectedWindow() != nullptr) {
        // From the window procedure, as a real control raises its events.
        COPYDATASTRUCT data{0, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
        ::SendMessageA(SelectedWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
}

class FakeFactory : public IClassFactory
{
public:
    // One factory per kind, each a static object that lives as long as the module. That is why the
    // reference counts below are constants, nothing is deleted, and QueryInterface hands out the
    // pointer without counting.
    explicit FakeFactory(Kind kind) : m_kind(kind) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory)
            return E_NOINTERFACE;
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override
    {
        *ppv = nullptr;
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        // The control starts with one reference and the query adds the caller's; the Release then
        // drops the first. If the interface is not supported, that same Release deletes the
        // control, and ppv stays null.
        auto* control = new FakeControl(m_kind);
        const HRESULT hr = control->QueryInterface(iid, ppv);
        control->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    Kind m_kind;
};

FakeFactory g_flashFactory(kindFlash);
FakeFactory g_browserFactory(kindBrowser);
FakeFactory g_pdfFactory(kindPDF);
FakeFactory g_quickTimeFactory(kindQuickTime);

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    // The window class is registered when the module is loaded, before any control can ask for a
    // window. Thread notices and unloading need no work.
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    g_module = instance;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = FakeWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassA(&windowClass);
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** ppv)
{
    // An unknown interface id is turned down by the factory itself, an unknown class id at the
    // end, with a null pointer in both cases.
    if (clsid == kFlashClass)
        return g_flashFactory.QueryInterface(iid, ppv);
    if (clsid == kBrowserClass)
        return g_browserFactory.QueryInterface(iid, ppv);
    if (clsid == kPDFClass)
        return g_pdfFactory.QueryInterface(iid, ppv);
    if (clsid == kQuickTimeClass)
        return g_quickTimeFactory.QueryInterface(iid, ppv);
    *ppv = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return g_objects == 0 ? S_OK : S_FALSE;
}

extern "C" __declspec(dllexport) void FakeControlCommand(const char* text)
{
    // Null counts as empty text, which matches no command.
    Command(text != nullptr ? text : "");
}

// The log so far, and a fresh one after it.
extern "C" __declspec(dllexport) const char* FakeControlTakeLog()
{
    // Static so that the returned pointer stays valid after the call; the next call overwrites the
    // text, so a caller that needs it longer must copy it. A log file keeps its lines.
    static std::string taken;
    taken = g_log;
    g_log.clear();
    return taken.c_str();
}

// Controls alive.
extern "C" __declspec(dllexport) int FakeControlCount()
{
    // Counts controls alone, so a test can see that a container let go of its control even while
    // it still holds a document or a movie.
    return static_cast<int>(g_controls.size());
}
