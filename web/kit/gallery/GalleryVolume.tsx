import { useState } from "react";
import { VolumeRow } from "../controls/VolumeRow";
import { Section } from "./Section";

export function GalleryVolume() {
  const [volumes, setVolumes] = useState<Record<string, number>>({
    anna: 1.3,
    bones: 0,
  });
  return (
    <Section title="Громкость для себя">
      <div className="gallery-card">
        <VolumeRow
          userId="anna"
          name="Анна"
          volume={volumes.anna ?? 1}
          onChange={(v) => setVolumes({ ...volumes, anna: v })}
        />
        <VolumeRow
          userId="bones"
          name="mr_bones"
          volume={volumes.bones ?? 1}
          onChange={(v) => setVolumes({ ...volumes, bones: v })}
        />
      </div>
    </Section>
  );
}
