// Sets a field's value through its prototype's value setter (so that pages watching the
// property see it) and tells the page with bubbling input and change events.
// arguments: element, value.
var e = arguments[0], v = arguments[1];
var p = Object.getPrototypeOf(e);
var d = null;
while (p && !d) {
  d = Object.getOwnPropertyDescriptor(p, 'value');
  p = Object.getPrototypeOf(p);
}
if (d && d.set) d.set.call(e, v); else e.value = v;
e.dispatchEvent(new Event('input', {bubbles: true}));
e.dispatchEvent(new Event('change', {bubbles: true}));
return true;
