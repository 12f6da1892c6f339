#pragma once
// The numbers, tables and figures that the documents' sources ask for with placeholders
// ("{{cap:KCl:7:20}}"), computed from the program's own tables and runs of its model.
#include "data/model_readings.h"
#include "data/text_documents.h"

#include <QString>
#include <QStringList>

#include <map>
#include <string>

namespace velmora::documents {

class DocumentValues {
  public:
    DocumentValues();

    /// The source with every "{{name:arg:...}}" replaced by its value. Throws
    /// std::runtime_error naming the placeholder when one is unknown or malformed, so that a
    /// mistake in a source stops the build instead of reaching a reader.
    QString Fill(const QString& source);

    /// The figures the sources may show, by file name ("figura_solubilitat.png").
    const Figures& AllFigures() const { return figures_; }

    /// A run of the model, computed once per set of parameters.
    const ExperimentReading& Run(int saltType, int perSide, const std::vector<double>& celsius,
                                 double diameterScale = 1);

  private:
    QString Resolve(const QString& name, const QStringList& args);
    QString Table(const QStringList& args);

    Figures figures_;
    std::map<std::string, ExperimentReading> runs_;
};

} // namespace velmora::documents
