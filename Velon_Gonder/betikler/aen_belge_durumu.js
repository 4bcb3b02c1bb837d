// The content document's ready state, its address and whether it carries the robot's mark;
// with a true argument the document is marked first, so that a wait after a navigation can
// tell the new document from the old one.
if (arguments[0]) window.__aen_isaret = true;
return {r: String(document.readyState), h: String(location.href), eski: !!window.__aen_isaret};
