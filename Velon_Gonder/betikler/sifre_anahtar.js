// The office's e-declaration key and the filer's ID number, from every input and text area of
// the top document and its frames (depth first; a frame that cannot be read is skipped). The
// key is the first value, white space removed, that is a compact JSON Web Token; an 11-digit
// value is the ID number when its table row names the filer ("Beyanname D…"), else, while none
// is taken, when its row says "TC Kimlik No". Values stay in the page's answer only.
var sonuc = {anahtar: '', tc: '', duzenleyen: false};
var jwt = /^eyJ[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,}$/;
function satirMetni(el) {
  var tr = el.closest ? el.closest('tr') : null;
  return tr ? String(tr.innerText || tr.textContent || '') : '';
}
function gez(w, derinlik) {
  var d;
  try { d = w.document; if (!d) return; } catch (e) { return; }
  var ogeler = d.querySelectorAll('input, textarea');
  for (var i = 0; i < ogeler.length; i++) {
    var v = String(ogeler[i].value || '').replace(/\s+/g, '');
    if (!v) continue;
    if (!sonuc.anahtar && jwt.test(v)) { sonuc.anahtar = v; continue; }
    if (/^[0-9]{11}$/.test(v)) {
      var t = satirMetni(ogeler[i]).toLowerCase();
      if (t.indexOf('beyanname d') >= 0) { sonuc.tc = v; sonuc.duzenleyen = true; }
      else if (!sonuc.tc && t.indexOf('tc kimlik no') >= 0) { sonuc.tc = v; }
    }
  }
  if (derinlik >= 4) return;
  for (var k = 0; k < w.frames.length; k++) gez(w.frames[k], derinlik + 1);
}
gez(window, 0);
return sonuc;
