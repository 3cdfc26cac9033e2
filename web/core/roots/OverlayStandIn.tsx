// The overlay page (who speaks, ready checks) arrives with the voice view; until then the
// overlay window shows an empty, transparent page.
export function OverlayStandIn() {
  return <main className="overlay" aria-label="Оверлей" />;
}
