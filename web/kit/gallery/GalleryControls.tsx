import { GalleryButtons } from "./GalleryButtons";
import { GalleryChecks } from "./GalleryChecks";
import { GalleryCounters } from "./GalleryCounters";
import { GalleryFields } from "./GalleryFields";
import { GalleryTabs } from "./GalleryTabs";
import { GalleryTexts } from "./GalleryTexts";
import { GalleryVolume } from "./GalleryVolume";

export function GalleryControls() {
  return (
    <>
      <GalleryButtons />
      <GalleryFields />
      <GalleryChecks />
      <GalleryTabs />
      <GalleryVolume />
      <GalleryCounters />
      <GalleryTexts />
    </>
  );
}
