CREATE OR REPLACE PROCEDURE rc_merge_by_source ( INOUT vchanged INT DEFAULT NULL, INOUT vagain INT DEFAULT NULL, INOUT vboth INT DEFAULT NULL) AS $$
DECLARE v_sqlrowcount INT; v_unmatched_rowcount INT;
BEGIN
  DELETE FROM rc_mbs_stock AS s WHERE NOT EXISTS (SELECT 1 FROM rc_mbs_delivery AS d WHERE s.item = d.item);
  GET DIAGNOSTICS v_unmatched_rowcount = ROW_COUNT;
  MERGE INTO rc_mbs_stock AS s
  USING rc_mbs_delivery AS d ON s.item = d.item
  WHEN MATCHED THEN UPDATE SET qty = s.qty + d.qty
  WHEN NOT MATCHED THEN INSERT (item, qty) VALUES (d.item, d.qty)
 ;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT; v_sqlrowcount := v_sqlrowcount + v_unmatched_rowcount;
  vchanged := v_sqlrowcount;
  DELETE FROM rc_mbs_stock AS s WHERE NOT EXISTS (SELECT 1 FROM rc_mbs_delivery AS d WHERE s.item = d.item AND s.qty < 0) AND (s.qty < 0);
  
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  vagain := v_sqlrowcount;
  DELETE FROM rc_mbs_stock AS s WHERE NOT EXISTS (SELECT 1 FROM (SELECT item FROM rc_mbs_delivery WHERE item = 0) AS d WHERE s.item = d.item) AND (s.qty > 7);
  GET DIAGNOSTICS v_unmatched_rowcount = ROW_COUNT;
  UPDATE rc_mbs_stock AS s SET qty = 0 WHERE NOT EXISTS (SELECT 1 FROM (SELECT item FROM rc_mbs_delivery WHERE item = 0) AS d WHERE s.item = d.item) AND (s.qty > 7) IS NOT TRUE;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT; v_sqlrowcount := v_sqlrowcount + v_unmatched_rowcount;
  
  vboth := v_sqlrowcount;
END;
$$ LANGUAGE plpgsql;
