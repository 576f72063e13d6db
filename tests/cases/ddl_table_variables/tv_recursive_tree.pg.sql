CREATE OR REPLACE PROCEDURE tv_build_level_and_path ( vTabId INT) AS $$
  DECLARE v_ChildID INT;
  "hidden@childtabs" TEXT[];
BEGIN
  "hidden@childtabs" := pellador_hide_temp_table('"tv_build_level_and_path@childtabs"', "hidden@childtabs");
  CREATE TEMPORARY TABLE "tv_build_level_and_path@childtabs" (TabID INT PRIMARY KEY);
  INSERT INTO "tv_build_level_and_path@childtabs" SELECT TabID FROM tv_tabs WHERE ParentId = vTabId;
  WHILE EXISTS (SELECT TabID FROM "tv_build_level_and_path@childtabs" LIMIT 1)
  LOOP
    v_ChildID := (SELECT TabID FROM "tv_build_level_and_path@childtabs" ORDER BY TabID NULLS FIRST LIMIT 1);
    UPDATE tv_tabs AS c SET Level = p.Level + 1, Path = p.Path || '/' || CAST(c.TabID AS VARCHAR(10))
      FROM tv_tabs p
      WHERE c.TabID = v_ChildID AND p.TabID = c.ParentId;
    CALL tv_build_level_and_path(v_ChildID);
    DELETE FROM "tv_build_level_and_path@childtabs" WHERE TabID = v_ChildID;
  END LOOP;
  PERFORM pellador_show_temp_table('"tv_build_level_and_path@childtabs"', "hidden@childtabs");
END;
$$ LANGUAGE plpgsql;
