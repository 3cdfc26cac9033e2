import { Icon } from "../../kit";
import {
  closeWindow,
  isDesktop,
  minimizeWindow,
  toggleMaximizeWindow,
} from "../bridge";
import { setNavDrawerOpen, useNavDrawerOpen } from "./navDrawer";
import { useNarrowLayout } from "./useNarrowLayout";
import { useWindowMaximized } from "./useWindowMaximized";
import { WindowButton } from "./WindowButton";

interface TitleBarProps {
  /** A signed-in view is shown: the web version gets its bar, a narrow window its drawer button. */
  signedIn?: boolean;
  /** Opens the search palette; without it the bar offers no search. */
  onSearch?: () => void;
}

// The desktop windows have no system frame: this bar is their caption, drag handle and
// window buttons. Every element marked data-drag-region moves the window.
export function TitleBar({ signedIn = false, onSearch }: TitleBarProps) {
  const narrow = useNarrowLayout();
  const drawerOpen = useNavDrawerOpen();
  const maximized = useWindowMaximized();
  if (!isDesktop && !signedIn) return null;

  const drawerLabel = drawerOpen
    ? "Скрыть сообщества и каналы"
    : "Сообщества и каналы";
  return (
    <header className="titlebar" data-drag-region="">
      {narrow && signedIn && (
        <button
          type="button"
          className={drawerOpen ? "titlebar-nav is-open" : "titlebar-nav"}
          aria-controls="nav-drawer"
          aria-expanded={drawerOpen}
          aria-label={drawerLabel}
          data-tip={drawerLabel}
          onClick={() => setNavDrawerOpen(!drawerOpen)}
        >
          <Icon name="menu" size={18} />
        </button>
      )}
      <img
        className="titlebar-logo"
        src="/brand/pelk-icon-16.svg"
        width={18}
        height={18}
        alt=""
        draggable={false}
        data-drag-region=""
      />
      <span className="titlebar-title" data-drag-region="">
        pelk
      </span>
      {onSearch && (
        <button
          type="button"
          className="titlebar-search"
          aria-keyshortcuts="Control+K"
          aria-haspopup="dialog"
          onClick={onSearch}
        >
          <Icon name="search" size={15} />
          <span className="titlebar-search-text">
            Найти канал, человека или действие
          </span>
          <kbd>Ctrl</kbd>
          <kbd>K</kbd>
        </button>
      )}
      <div className="titlebar-fill" data-drag-region="" />
      {isDesktop && (
        <div className="titlebar-buttons">
          <WindowButton
            label="Свернуть"
            icon="winMinimize"
            onClick={minimizeWindow}
          />
          <WindowButton
            label={maximized ? "Восстановить" : "Развернуть"}
            icon={maximized ? "winRestore" : "winMaximize"}
            onClick={toggleMaximizeWindow}
          />
          <WindowButton
            label="Закрыть"
            icon="winClose"
            className="is-close"
            onClick={closeWindow}
          />
        </div>
      )}
    </header>
  );
}
