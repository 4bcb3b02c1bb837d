// Reloads the top bar of Velon's window from the session object: looks for `__SESSION` with a
// DONEM_ID in frm3, frm5, frm2 and frm1 (in this order); when found and frm4 exists, frm4 gets
// TopFrameAction.do with the time and that DONEM_ID, and the session's SIRKET_ID (or "-") is
// the answer; nothing otherwise.
try {
  var adlar = ['frm3', 'frm5', 'frm2', 'frm1'], oturum = null;
  for (var i = 0; i < adlar.length && !oturum; i++) {
    try {
      var w = window.frames[adlar[i]];
      if (w && w.__SESSION && w.__SESSION.DONEM_ID) oturum = w.__SESSION;
    } catch (e) {}
  }
  var ust = window.frames['frm4'];
  if (!oturum || !ust) return null;
  var adres = new URL('TopFrameAction.do?time=' + Date.now() + '&DONEM_ID=' + encodeURIComponent(String(oturum.DONEM_ID)),
                      location.href).href;
  ust.location.replace(adres);
  return oturum.SIRKET_ID ? String(oturum.SIRKET_ID) : '-';
} catch (e) {
  return null;
}
