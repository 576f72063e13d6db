CREATE OR REPLACE PROCEDURE fl_goto_result_set ( vid INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL, INOUT cur3 refcursor DEFAULT NULL, INOUT return_status INT DEFAULT 0) AS $$
BEGIN
  return_status := 0;
  <<done>>
  BEGIN
  IF vid = 1 THEN EXIT done;
  END IF;
  OPEN cur FOR SELECT 'before';
END;
  <<finish>>
  BEGIN
  IF vid = 1 THEN EXIT finish;
  END IF;
  OPEN cur2 FOR SELECT i.id, i.name FROM fl_gr_items i WHERE i.id = vid;
  OPEN cur3 FOR SELECT 'after' AS msg FROM fl_gr_items;
END; return_status := COALESCE(CASE WHEN vid = 1 THEN 1 ELSE 0 END, 0); RETURN;
END;
$$ LANGUAGE plpgsql;
