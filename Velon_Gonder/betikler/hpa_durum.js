// The chart import screen's state, read in the content frame's document: whether the document
// is complete, still carries the robot's marker, has the import form, the file box and the
// separator box (its value; absent without the box), and the body's visible text.
try {
  var d = document;
  var r = {
    hazir: d.readyState,
    eski: !!d.__kto_eski,
    form: !!d.forms['hesapPlaniAktarimForm'] || !!d.getElementById('hesapPlaniAktarimForm'),
    dosya: !!d.getElementById('formFile'),
    metin: d.body ? String(d.body.innerText || '').slice(0, 8000) : ''
  };
  var a = d.getElementById('AYRAC');
  if (a) r.ayrac = String(a.value);
  return r;
} catch (e) {
  return {hata: String(e)};
}
