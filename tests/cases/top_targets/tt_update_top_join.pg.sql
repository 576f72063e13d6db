CREATE OR REPLACE PROCEDURE tt_folder_depths ( vbatch INT, INOUT vpasses INT DEFAULT NULL, INOUT vlast INT DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT;
BEGIN
  vpasses := 0;
  UPDATE tt_folders SET Depth = 0 WHERE ParentId IS NULL;
  WHILE EXISTS (SELECT 1 FROM tt_folders WHERE Depth IS NULL)
  LOOP
    UPDATE tt_folders AS F1 SET Depth = F2.Depth + 1
    FROM tt_folders AS F2
    WHERE F1.Depth IS NULL AND F2.Depth IS NOT NULL AND F1.ParentId = F2.FolderId AND F1.ctid IN (SELECT F1.ctid FROM tt_folders AS F1 INNER JOIN tt_folders AS F2 ON F1.ParentId = F2.FolderId
    WHERE F1.Depth IS NULL AND F2.Depth IS NOT NULL LIMIT vbatch);
    GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
    vlast := v_sqlrowcount;
    vpasses := vpasses + 1;
  END LOOP;
END;
$$ LANGUAGE plpgsql;
