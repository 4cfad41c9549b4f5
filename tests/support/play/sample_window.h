#pragma once

#include <string_view>

namespace cinder {

/// A window with one of every control, in front of whatever the game shows.
inline constexpr std::string_view kSampleWindow = R"xml(
<canvas name="Sample" order="32000" color="#10161B">
  <row name="Window" size="900 520" padding="20" gap="20" color="#222E36">
    <column width="420" gap="10">
      <input name="Login" placeholder="Имя" limit="12"/>
      <input name="Password" placeholder="Пароль" contentType="password"/>
      <toggle name="ShowHelp" text="Показать подсказку" change="Help:SetActive"/>
      <slider name="Volume" min="0" max="10" value="3" wholeNumbers="true"/>
      <dropdown name="Sort" options="По качеству, По количеству, По имени"/>
      <row gap="8" even="true">
        <button name="Save" text="Сохранить" click="Saved:SetActive(true)"/>
        <button name="Locked" text="Недоступно" interactable="false" click="Saved:SetActive(true)"/>
      </row>
      <slider name="Progress" handle="false" height="14" value="0.6"/>
      <input name="Notes" placeholder="Заметки" multiLine="true" height="90"/>
      <label name="Help" text="Это подсказка" active="false"/>
      <label name="Saved" text="Сохранено" active="false"/>
    </column>
    <scroll name="List" grow="1" gap="6">
      <scroll name="Strip" direction="horizontal" height="70" gap="6">
        <repeat count="12"><button name="Tile" width="80" text="№ ${i}"/></repeat>
      </scroll>
      <repeat count="30"><button name="Row" text="Строка ${i}"/></repeat>
    </scroll>
  </row>
</canvas>)xml";

}  // namespace cinder
