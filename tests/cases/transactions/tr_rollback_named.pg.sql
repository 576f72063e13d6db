CREATE OR REPLACE PROCEDURE tr_rollback_named ( vid INT)
AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  BEGIN
    /* BEGIN TRANSACTION DeleteTabs */
    DELETE FROM tr_rn_tabs WHERE id = vid;
    INSERT INTO tr_rn_log (id, note) VALUES (vid, 'deleted');
    /* COMMIT TRANSACTION DeleteTabs */
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    /* the exception handler undid the transaction: IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION DeleteTabs */
    INSERT INTO tr_rn_log (note) VALUES ('error ' || CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)));
  END;
END;
$$ LANGUAGE plpgsql;
