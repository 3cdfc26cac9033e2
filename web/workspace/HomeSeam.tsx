import { Icon } from "../kit";

// The friends page and the direct chats fill the home area later; until then it says so
// rather than showing the community that was left.

export function HomeSidebarSeam() {
  return (
    <nav className="home-nav" aria-label="Личные">
      <header className="sidebar-header">
        <h2 className="sidebar-title">Личные</h2>
      </header>
      <div className="sidebar-body">
        <p className="hint sidebar-empty">
          Друзья и личные сообщения появятся здесь.
        </p>
      </div>
    </nav>
  );
}

export function HomeMainSeam() {
  return (
    <div className="main-empty">
      <Icon name="users" size={32} />
      <p className="hint">Друзья и личные сообщения появятся здесь.</p>
    </div>
  );
}
