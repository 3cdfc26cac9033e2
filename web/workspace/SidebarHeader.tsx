import { CountBadge, Icon, MenuButton, type MenuItem } from "../kit";
import type { Community } from "../core/records/communities";

interface SidebarHeaderProps {
  design2: boolean;
  title: string;
  communities: readonly Community[] | null;
  selectedId: string | null;
  guest: boolean;
  railHidden: boolean;
  communityMenu: readonly MenuItem[];
  onInvite: (() => void) | null;
  onSelect: (id: string) => void;
  onFriends: () => void;
  onAdd: () => void;
  onToggleRail: () => void;
}

export function SidebarHeader({
  design2,
  title,
  communities,
  selectedId,
  guest,
  railHidden,
  communityMenu,
  onInvite,
  onSelect,
  onFriends,
  onAdd,
  onToggleRail,
}: SidebarHeaderProps) {
  const list = communities ?? [];
  // With the rail hidden, mentions elsewhere would go unseen without this sum.
  const elsewhere = list
    .filter((c) => c.id !== selectedId)
    .reduce((sum, c) => sum + (c.mentions ?? 0), 0);
  const switchItems: MenuItem[] = [
    ...list.map((c): MenuItem => ({
      label:
        c.id !== selectedId && (c.mentions ?? 0) > 0
          ? `${c.name} · ${c.mentions}`
          : c.name,
      checked: c.id === selectedId,
      onSelect: () => onSelect(c.id),
    })),
    { type: "separator" },
    ...(guest
      ? []
      : [
          {
            label: "Друзья и личные",
            icon: "message",
            onSelect: onFriends,
          } as MenuItem,
        ]),
    { label: "Создать или вступить", icon: "plus", onSelect: onAdd },
    { type: "separator" },
    {
      label: railHidden
        ? "Показать полосу сообществ"
        : "Скрыть полосу сообществ",
      icon: "app",
      onSelect: onToggleRail,
    },
  ];

  return (
    <header className="sidebar-header">
      {design2 ? (
        <MenuButton
          items={switchItems}
          label="Сообщества"
          className="community-switch"
          align="start"
        >
          <span className="sidebar-title">{title}</span>
          <Icon name="chevronDown" size={14} />
        </MenuButton>
      ) : (
        <h2 className="sidebar-title">{title}</h2>
      )}
      {design2 && railHidden && (
        <CountBadge count={elsewhere} label="упоминаний в других сообществах" />
      )}
      <span className="sidebar-header-gap" />
      {onInvite &&
        (design2 ? (
          <button
            type="button"
            className="icon-button icon-button-ghost"
            aria-label="Пригласить в сообщество"
            data-tip="Пригласить"
            onClick={onInvite}
          >
            <Icon name="userPlus" size={18} />
          </button>
        ) : (
          <button type="button" className="link-button" onClick={onInvite}>
            Пригласить
          </button>
        ))}
      {communityMenu.length > 0 && (
        <MenuButton items={communityMenu} label="Сообщество" />
      )}
    </header>
  );
}
