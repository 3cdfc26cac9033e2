import { useState } from "react";
import "./data.css";
import { TabPanel, Tabs } from "../../kit";
import type { StaffClient } from "../StaffClient";
import type { StaffReport } from "../staffTypes";
import { ArchiveTab } from "./ArchiveTab";
import { JournalTab } from "./JournalTab";
import { attachmentsOf, RecordingsTab } from "./RecordingsTab";
import { hasFile } from "./useArchiveLoad";
import { VoiceTab } from "./VoiceTab";

interface ReportDataTabsProps {
  staff: StaffClient;
  report: StaffReport;
}

const TAB_CONTENT = {
  journal: JournalTab,
  voice: VoiceTab,
  recordings: RecordingsTab,
  archive: ArchiveTab,
} as const;

type TabIdent = keyof typeof TAB_CONTENT;

function tabsOf(report: StaffReport) {
  const voice =
    hasFile(report, "voice-metrics.json") || hasFile(report, "voice.json");
  const recorded =
    report.files.filter((f) => f.name.startsWith("voice/")).length +
    attachmentsOf(report).length;
  return [
    { id: "journal", label: "Журнал" },
    { id: "voice", label: voice ? "Голос" : "Голос (нет)" },
    {
      id: "recordings",
      label: recorded > 0 ? `Записи и файлы · ${recorded}` : "Записи",
    },
    { id: "archive", label: `Архив · ${report.files.length}` },
  ];
}

/** The report's archive read four ways; each tab loads what it needs when opened. */
export function ReportDataTabs({ staff, report }: ReportDataTabsProps) {
  const [tab, setTab] = useState<TabIdent>("journal");
  const Content = TAB_CONTENT[tab];
  const idPrefix = `report-${report.id}-data`;
  return (
    <section className="report-data">
      <Tabs
        tabs={tabsOf(report)}
        value={tab}
        onChange={(id) => setTab(id as TabIdent)}
        aria-label="Данные отчёта"
        idPrefix={idPrefix}
      />
      <TabPanel idPrefix={idPrefix} id={tab}>
        <Content staff={staff} report={report} />
      </TabPanel>
    </section>
  );
}
