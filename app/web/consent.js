// The page's in-page consent API: __tcfapi (TCF v2.2) and __gpp answer tags on the page from the
// consent the game stored, through IAB's own code joined before this part. Until the game tells
// what it has (when the ad networks are let go, and after each answer stored), calls wait in a
// queue, as with IAB's stubs, and are answered then.
var TcfApi = load('@iabtcf/cmpapi/lib/cjs/CmpApi.js').CmpApi;
var GppApi = load('@iabgpp/cmpapi/lib/cjs/CmpApi.js').CmpApi;
var tcfQueue = [], gppQueue = [];
window.__tcfapi = function () {
  if (!arguments.length) return tcfQueue;
  tcfQueue.push([].slice.call(arguments));
};
window.__gpp = function () {
  if (!arguments.length) return gppQueue;
  gppQueue.push([].slice.call(arguments));
};
var tcf = null, gpp = null, placeholderId = null, saidWhy = false;

// Tags inside frames reach the APIs as IAB's standards have them: they look up the window that
// holds a frame named __tcfapiLocator (__gppLocator), post it a __tcfapiCall (__gppCall), and get
// each answer back as a __tcfapiReturn (__gppReturn) with their callId, as text when they asked
// in text.
['__tcfapiLocator', '__gppLocator'].forEach(function (name) {
  var frame = document.createElement('iframe');
  frame.name = name;
  frame.title = name;
  frame.hidden = true;
  frame.tabIndex = -1;
  document.body.appendChild(frame);
});
window.addEventListener('message', function (event) {
  var text = typeof event.data === 'string', message = event.data;
  if (text) {
    try {
      message = JSON.parse(message);
    } catch (e) {
      return;  // some other script's message
    }
  }
  var tcfCall = message && message.__tcfapiCall, gppCall = message && message.__gppCall;
  var call = tcfCall || gppCall;
  if (!call || typeof call !== 'object' || !event.source) return;
  var answer = function (returnValue, success) {
    var reply = {returnValue: returnValue, success: success, callId: call.callId};
    reply = tcfCall ? {__tcfapiReturn: reply} : {__gppReturn: reply};
    // Through text either way: what the APIs give may hold what a frame's copy cannot carry.
    var json = JSON.stringify(reply);
    event.source.postMessage(text ? json : JSON.parse(json), '*');
  };
  if (tcfCall) window.__tcfapi(call.command, call.version, answer, call.parameter);
  else window.__gpp(call.command, answer, call.parameter, call.version);
});

// A refusal, as the API gives one: no data, success false. The first says why on the console,
// once a tag asks (the page's console is the game's log otherwise).
function refuse(command, version, callback) {
  if (!saidWhy)
    console.error('Consent: cmpId is ' + placeholderId + ', a placeholder: __tcfapi refuses every ' +
                  'call until the scene has a registered CMP id (docs/privacy.md)');
  saidWhy = true;
  if (typeof callback === 'function') callback(null, false);
}

// From the game (app/web/main.cpp): the form's CMP id and version, whether the TCF applies by
// the stored IABTCF_gdprApplies, and the stored TC string, GPP string and GPP section ids.
window.xmasparkConsent = function (cmpId, cmpVersion, gdprApplies, tcString, gppString, gppSid) {
  if (cmpId < 2) {
    // IAB's code refuses such an id, and so would every tag: each call is refused.
    placeholderId = cmpId;
    tcfQueue.splice(0).forEach(function (call) { refuse.apply(null, call); });
    window.__tcfapi = refuse;
  } else {
    tcf = tcf || new TcfApi(cmpId, cmpVersion, true);  // the kit's strings are service-specific
    try {
      tcf.update(gdprApplies ? tcString : null);
    } catch (e) {
      // The kit asks again; meanwhile tags see the TCF apply with no consent.
      console.error('Consent: IABTCF_TCString does not decode (' + e.message + '); tags see no consent');
      tcf.update('');
    }
  }
  gpp = gpp || new GppApi(cmpId, cmpVersion);
  var sections = [-1];  // none applies
  gpp.clear();
  try {
    if (gppString) {
      gpp.setGppString(gppString);
      gpp.getObject();  // decoded when first read
      sections = gppSid.split('_').map(Number);
    }
  } catch (e) {
    console.error('Consent: IABGPP_HDR_GppString does not decode (' + e.message + '); tags see no section');
    gpp.clear();
  }
  gpp.setApplicableSections(sections);
  gpp.setCmpStatus('loaded');
  gpp.setSignalStatus('ready');
};
