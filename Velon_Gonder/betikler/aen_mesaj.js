// Velon's messages of the screen (visible div and span elements marked as messages or notes),
// the remaining TÜRMOB credits and the connection line (#message). Null on a failure.
function gorunur(e) {
  var s = window.getComputedStyle(e);
  return s.display !== 'none' && s.visibility !== 'hidden' && e.getClientRects().length > 0;
}
function duz(t) { return String(t || '').replace(/\s+/g, ' ').trim(); }
try {
  var l = document.querySelectorAll('div, span'), m = [], gor = {};
  for (var i = 0; i < l.length; i++) {
    var e = l[i];
    var id = String(e.id || ''), cls = String(typeof e.className === 'string' ? e.className : '');
    var ad = (id + ' ' + cls).toLowerCase();
    if (ad.indexOf('container') >= 0) continue;
    var uygun = ad.indexOf('message') >= 0 || ad.indexOf('velon-not') >= 0 || ad.indexOf('velonnot') >= 0 ||
                ad.indexOf('notyaz') >= 0 || /^alert/.test(id.toLowerCase());
    if (!uygun) {
      var k = cls.toLowerCase().split(/\s+/);
      for (var j = 0; j < k.length; j++) if (/^alert/.test(k[j])) uygun = true;
    }
    if (!uygun || !gorunur(e)) continue;
    var t = duz(e.innerText || e.textContent);
    if (!t || gor[t]) continue;
    gor[t] = 1;
    m.push(t.substring(0, 300));
  }
  var govde = String(document.body ? (document.body.innerText || document.body.textContent || '') : '');
  var k2 = /Kalan kont\u00f6r say\u0131s\u0131:\s*(-?\d+)/.exec(govde);
  var b = document.getElementById('message');
  return {mesajlar: m, kontor: k2 ? k2[1] : '', baglanti: b ? duz(b.innerText || b.textContent) : ''};
} catch (e) {
  return null;
}
