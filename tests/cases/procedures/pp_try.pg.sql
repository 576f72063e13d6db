CREATE OR REPLACE PROCEDURE pp_try ( vid INT) AS $$
BEGIN
  BEGIN
    /* BEGIN TRANSACTION */
    DELETE FROM pp_items WHERE id = vid;
    /* COMMIT */
  EXCEPTION WHEN OTHERS THEN
    /* the exception handler undid the transaction: ROLLBACK TRAN */
  END;
END;
$$ LANGUAGE plpgsql;
