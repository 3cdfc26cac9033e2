import { useState } from "react";
import { Dialog, DialogClose, Icon, TabPanel, Tabs } from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import type { MeUpdate } from "../../core/roots/useMainSession";
import { EventPrefsSection } from "../../events/prefs/EventPrefsSection";
import type { VoiceEngine } from "../../voice";
import { VoiceSettings } from "../../voice/views";
import type { Social } from "../socialTypes";
import { AppSettings } from "./AppSettings";
import { HotkeySettings } from "./HotkeySettings";
import { PrivacySettings } from "./PrivacySettings";
import { ProfileTab } from "./ProfileTab";
import { settingsTabsFor, type SettingsTabId } from "./settingsTabs";
import { SoundSettings } from "./SoundSettings";
import "./settings.css";

export interface SettingsDialogProps {
  api: ApiClient;
  me: Me;
  onMe: (value: MeUpdate) => void;
  voice: VoiceEngine;
  social: Social;
  onUnblock: (userId: string) => void;
  initialTab?: SettingsTabId;
  onClose: () => void;
  onLogout?: () => void;
}

const ID_PREFIX = "settings";

/** Every user setting in one place: a tab list on the left, the chosen tab's page on the right. */
export function SettingsDialog(props: SettingsDialogProps) {
  const { me, onClose, onLogout } = props;
  const tabs = settingsTabsFor(me);
  const [tab, setTab] = useState<SettingsTabId>(props.initialTab ?? "voice");
  const current = tabs.find((spec) => spec.id === tab) ?? tabs[0]!;
  return (
    <Dialog title="Настройки" onClose={onClose} size="settings" bare>
      <div className="settings-layout">
        <nav className="settings-nav" aria-label="Разделы настроек">
          <h2 className="settings-nav-title">Настройки</h2>
          <Tabs
            tabs={tabs}
            value={current.id}
            onChange={(id) => setTab(id as SettingsTabId)}
            orientation="vertical"
            idPrefix={ID_PREFIX}
          />
          {onLogout && (
            <button
              type="button"
              className="button button-with-icon settings-logout"
              onClick={onLogout}
            >
              <Icon name="logOut" size={16} />
              Выйти из аккаунта
            </button>
          )}
        </nav>
        <div className="settings-body">
          <header className="settings-head">
            <h3>{current.label}</h3>
            <DialogClose onClose={onClose} />
          </header>
          {/* Keyed by tab so that each page opens fresh, without input left from last time. */}
          <TabPanel
            key={current.id}
            idPrefix={ID_PREFIX}
            id={current.id}
            className="settings-panel"
          >
            <SettingsPage
              {...props}
              tab={current.id}
              onOpenProfile={() => setTab("profile")}
            />
          </TabPanel>
        </div>
      </div>
    </Dialog>
  );
}

function SettingsPage({
  tab,
  api,
  me,
  onMe,
  voice,
  social,
  onUnblock,
  onClose,
  onOpenProfile,
}: SettingsDialogProps & { tab: SettingsTabId; onOpenProfile: () => void }) {
  switch (tab) {
    case "voice":
      return <VoiceSettings voice={voice} beta={me.beta} />;
    case "keys":
      return <HotkeySettings voice={voice} />;
    case "sounds":
      return <SoundSettings />;
    case "events":
      return <EventPrefsSection />;
    case "profile":
      return <ProfileTab api={api} me={me} onMe={onMe} />;
    case "privacy":
      return (
        <PrivacySettings
          api={api}
          me={me}
          onMe={onMe}
          social={social}
          onUnblock={onUnblock}
          onProfile={onOpenProfile}
        />
      );
    case "app":
      return <AppSettings api={api} onClose={onClose} />;
  }
}
