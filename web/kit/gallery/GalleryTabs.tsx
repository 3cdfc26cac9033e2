import { useState } from "react";
import { TabPanel } from "../controls/TabPanel";
import { Tabs, type TabSpec } from "../controls/Tabs";
import { Section } from "./Section";

const TABS: TabSpec[] = [
  { id: "voice", label: "Голос", icon: "mic" },
  { id: "keys", label: "Клавиши", icon: "keyboard" },
  { id: "look", label: "Оформление", icon: "image" },
  { id: "privacy", label: "Приватность", icon: "shield" },
];

export function GalleryTabs() {
  const [tab, setTab] = useState("voice");
  const [side, setSide] = useState("look");
  return (
    <Section title="Вкладки">
      <Tabs
        tabs={TABS}
        value={tab}
        onChange={setTab}
        aria-label="Разделы настроек"
        idPrefix="gallery-h"
      />
      {TABS.filter((t) => t.id === tab).map((t) => (
        <TabPanel
          key={t.id}
          idPrefix="gallery-h"
          id={t.id}
          className="gallery-panel"
        >
          Раздел «{t.label}»: стрелки, Home и End переключают вкладки.
        </TabPanel>
      ))}
      <div className="gallery-side">
        <Tabs
          tabs={TABS}
          value={side}
          onChange={setSide}
          aria-label="Боковые вкладки"
          orientation="vertical"
          idPrefix="gallery-v"
        />
        <TabPanel idPrefix="gallery-v" id={side} className="gallery-panel">
          Вертикальный список: стрелки вверх и вниз.
        </TabPanel>
      </div>
    </Section>
  );
}
