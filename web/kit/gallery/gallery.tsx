import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../styles";
import "./gallery.css";
import { initDesign, setDesign } from "../design/designStore";
import { DESIGNS } from "../design/designs";
import { useDesign } from "../design/useDesign";
import { Toasts } from "../toasts/Toasts";
import { TooltipLayer } from "../tooltip/TooltipLayer";
import { GalleryBadges } from "./GalleryBadges";
import { GalleryLinks } from "./GalleryLinks";
import { GalleryPeople } from "./GalleryPeople";
import { GalleryPopovers } from "./GalleryPopovers";
import { GalleryControls } from "./GalleryControls";
import { GalleryIcons } from "./GalleryIcons";
import {
  GalleryOverlays,
  raiseSampleToasts,
  type OpenDialog,
} from "./GalleryOverlays";
import { GalleryWall } from "./GalleryWall";
import { GalleryMotion } from "./GalleryMotion";
import { GalleryDrag } from "./GalleryDrag";
import { Segmented } from "../controls/Segmented";

// Development page: every control of the kit in either design. ?design=v2-light picks
// the design for this tab, ?dialog=form|confirm|danger|stacked opens a dialog and
// ?toasts=1 raises sample notices, so screenshots need no clicking.
const params = new URLSearchParams(location.search);
initDesign(params.get("design") ?? undefined);

function Gallery() {
  const design = useDesign();
  return (
    <div className="gallery">
      <header className="gallery-top">
        <div>
          <h1 className="display-title gallery-title">pelk · витрина</h1>
          <p className="hint">Элементы интерфейса в обоих оформлениях</p>
        </div>
        <Segmented
          options={DESIGNS}
          value={design}
          onChange={setDesign}
          label="Оформление"
        />
      </header>
      <main className="gallery-body">
        <GalleryControls />
        <GalleryPopovers />
        <GalleryPeople />
        <GalleryBadges />
        <GalleryLinks />
        <GalleryOverlays
          initial={(params.get("dialog") as OpenDialog | null) ?? "none"}
        />
        <GalleryMotion />
        <GalleryDrag />
        {design === "v2-light" && <GalleryWall />}
        <GalleryIcons />
      </main>
      <Toasts />
      <TooltipLayer />
    </div>
  );
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Gallery />
  </StrictMode>,
);
if (params.get("toasts")) raiseSampleToasts();
