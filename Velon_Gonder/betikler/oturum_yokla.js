// The liveness poll, run asynchronously in an application tab: a GET of Velon's home page
// with the page's cookies and without any cache, resolved against the tab's own address. A
// redirect is not followed (it leads to the sign-on host): it is answered as such.
// Answers {durum, adres, metin (first 4000 characters), yonlendirme}; a failed request gives
// status 0, no address and the error text.
var bitti = arguments[arguments.length - 1];
try {
  var adres = new URL('musteriBilgileri.do?time=' + Date.now(), location.href).href;
  fetch(adres, {credentials: 'include', cache: 'no-store', redirect: 'manual'}).then(function (c) {
    if (c.type === 'opaqueredirect') { bitti({durum: 0, adres: '', metin: '', yonlendirme: true}); return; }
    return c.text().then(function (t) {
      bitti({durum: c.status, adres: c.url, metin: String(t).substring(0, 4000), yonlendirme: false});
    });
  }).catch(function (e) {
    bitti({durum: 0, adres: '', metin: String(e), yonlendirme: false});
  });
} catch (e) {
  bitti({durum: 0, adres: '', metin: String(e), yonlendirme: false});
}
